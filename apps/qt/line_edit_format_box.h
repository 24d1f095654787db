#pragma once

#include <QLineEdit>
#include <QValidator>
#include <functional>

#include "core/ports.h"

namespace quillory {

// The format's edit box. Its limit counts the engine's characters (bytes of the code page),
// as the 64-byte format buffer does, not Qt's. What is typed or pasted beyond it is left
// out, as the Windows box leaves it out, and `onCut` is told.
class LineEditFormatBox : public FormatBox {
 public:
  LineEditFormatBox(QLineEdit& edit, NameCodec& codec);
  void ReadText(char* buffer, int room) override;
  void SetText(const char* text) override;
  void SetLimit(int characters) override;
  bool IsModified() override;
  void ClearModified() override;

  int Limit() const { return validator_.limit; }
  void OnCut(std::function<void()> onCut) { validator_.onCut = std::move(onCut); }

 private:
  class LimitValidator : public QValidator {
   public:
    explicit LimitValidator(NameCodec& codec) : codec_(codec) {}
    State validate(QString& input, int& position) const override;
    int limit = -1;  // none
    std::function<void()> onCut;
    mutable QString accepted;  // the text before the change being validated
    mutable bool cut = false;  // a change was cut to fit, and the box takes the rest

   private:
    bool Fits(const QString& text) const;
    NameCodec& codec_;
  };

  QLineEdit& edit_;
  NameCodec& codec_;
  LimitValidator validator_;
};

}  // namespace quillory
