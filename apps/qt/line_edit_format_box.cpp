#include "apps/qt/line_edit_format_box.h"

#include <algorithm>

#include "format/strings.h"
#include "apps/qt/qt_text.h"

namespace quillory {

LineEditFormatBox::LineEditFormatBox(QLineEdit& edit, NameCodec& codec)
    : edit_(edit), codec_(codec), validator_(codec) {
  edit_.setValidator(&validator_);
  // The box takes the cut text as if the program had set it, which clears its changed
  // mark: the user changed it all the same.
  QObject::connect(&edit_, &QLineEdit::textEdited, &edit_, [this] {
    if (!validator_.cut) return;
    validator_.cut = false;
    edit_.setModified(true);
  });
}

bool LineEditFormatBox::LimitValidator::Fits(const QString& text) const {
  return FromQString(codec_, text).size() <= static_cast<std::size_t>(limit);
}

// The change is what lies between the text's unchanged start and end: of a change that
// does not fit, as much of its start is kept as fits, and the rest is left out.
QValidator::State LineEditFormatBox::LimitValidator::validate(QString& input, int& position) const {
  if (limit < 0 || Fits(input)) {
    accepted = input;
    return Acceptable;
  }
  qsizetype start = 0;
  qsizetype shorter = std::min(input.size(), accepted.size());
  while (start < shorter && input[start] == accepted[start]) ++start;
  qsizetype end = 0;
  while (end < shorter - start && input[input.size() - 1 - end] == accepted[accepted.size() - 1 - end]) ++end;
  if (start > 0 && input[start - 1].isHighSurrogate()) --start;  // a character stays whole
  if (end > 0 && input[input.size() - end].isLowSurrogate()) --end;
  QString head = input.left(start), tail = input.right(end);
  QString inserted = input.mid(start, input.size() - start - end);
  while (!inserted.isEmpty() && !Fits(head + inserted + tail)) {
    inserted.chop(inserted.size() >= 2 && inserted.back().isLowSurrogate() ? 2 : 1);
  }
  if (onCut) onCut();
  if (!Fits(head + inserted + tail)) return Invalid;  // the text before was too long already
  input = head + inserted + tail;
  cut = true;
  position = static_cast<int>(head.size() + inserted.size());
  accepted = input;
  return Acceptable;
}

void LineEditFormatBox::ReadText(char* buffer, int room) {
  if (room <= 0) return;
  CopyBounded(buffer, FromQString(codec_, edit_.text()).c_str(), room);
}

// As the program sets it: the box is left unchanged.
void LineEditFormatBox::SetText(const char* text) {
  edit_.setText(ToQString(codec_, text));
  validator_.accepted = edit_.text();
}

void LineEditFormatBox::SetLimit(int characters) { validator_.limit = characters; }

bool LineEditFormatBox::IsModified() { return edit_.isModified(); }

void LineEditFormatBox::ClearModified() { edit_.setModified(false); }

}  // namespace quillory
