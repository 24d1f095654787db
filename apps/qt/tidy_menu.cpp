/*
 * Fills a menu with one on/off action and two submenus of exclusive choices, all working on the
 * caller's options. The check marks are set once, from the options as they are when the menu is
 * built; later each triggered action writes its value back and then calls the callback.
 */
#include "apps/qt/tidy_menu.h"

#include <QActionGroup>

namespace quillory {

namespace {

// One checkable action of a group of choices.
template <typename Value>
void AddChoice(QMenu& menu, QActionGroup& group, const QString& text, Value value, Value& current,
               const std::function<void()>& changed) {
  QAction* action = menu.addAction(text);
  action->setCheckable(true);
  action->setChecked(value == current);
  group.addAction(action);
  // The option is captured by reference, so it must outlive the menu, while the value and the
  // callback are copied. Setting a check mark in code does not emit triggered, so building the
  // menu changes nothing.
  QObject::connect(action, &QAction::triggered, &menu, [&current, value, changed] {
    current = value;
    changed();
  });
}

}  // namespace

void AddTidyActions(QMenu& menu, TidyOptions& options, const std::function<void()>& changed) {
  QAction* trim = menu.addAction(QString::fromLatin1(kTrimAction));
  trim->setCheckable(true);
  trim->setChecked(options.trim);
  QObject::connect(trim, &QAction::triggered, &menu, [&options, changed](bool checked) {
    options.trim = checked;
    changed();
  });

  QMenu* pad = menu.addMenu(QString::fromLatin1(kPadMenu));
  // A QActionGroup is exclusive by default, and as the submenu's child it is deleted with it.
  auto* pads = new QActionGroup(pad);
  AddChoice(*pad, *pads, QStringLiteral("As the format writes them"), 0, options.pad, changed);
  // A pad without an entry here, such as 5, leaves the whole group unchecked and stays in force
  // until a choice is made.
  for (int digits = 2; digits <= 4; ++digits) {
    AddChoice(*pad, *pads, QStringLiteral("%1 digits").arg(digits), digits, options.pad, changed);
  }

  QMenu* textCase = menu.addMenu(QString::fromLatin1(kCaseMenu));
  auto* cases = new QActionGroup(textCase);
  AddChoice(*textCase, *cases, QStringLiteral("As in the tags"), TextCase::AsIs, options.textCase, changed);
  AddChoice(*textCase, *cases, QStringLiteral("lower case"), TextCase::Lower, options.textCase, changed);
  AddChoice(*textCase, *cases, QStringLiteral("UPPER CASE"), TextCase::Upper, options.textCase, changed);
  AddChoice(*textCase, *cases, QStringLiteral("Title Case"), TextCase::Title, options.textCase, changed);
}

}  // namespace quillory
