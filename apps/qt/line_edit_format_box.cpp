#include "apps/qt/line_edit_format_box.h"

#include "format/strings.h"
#include "apps/qt/qt_text.h"

LineEditFormatBox::LineEditFormatBox(QLineEdit& edit, NameCodec& codec)
    : edit_(edit), codec_(codec), validator_(codec) {
  edit_.setValidator(&validator_);
}

QValidator::State LineEditFormatBox::LimitValidator::validate(QString& input, int&) const {
  if (limit < 0) return Acceptable;
  return FromQString(codec_, input).size() <= static_cast<std::size_t>(limit) ? Acceptable
                                                                               : Invalid;
}

void LineEditFormatBox::ReadText(char* buffer, int room) {
  if (room <= 0) return;
  CopyBounded(buffer, FromQString(codec_, edit_.text()).c_str(), room);
}

// As the program sets it: the box is left unchanged.
void LineEditFormatBox::SetText(const char* text) { edit_.setText(ToQString(codec_, text)); }

void LineEditFormatBox::SetLimit(int characters) {
  validator_.limit = characters;
  edit_.setMaxLength(characters);
}

bool LineEditFormatBox::IsModified() { return edit_.isModified(); }

void LineEditFormatBox::ClearModified() { edit_.setModified(false); }
