#pragma once

#include <QLineEdit>
#include <QValidator>

#include "core/ports.h"

// The format's edit box. Its limit counts the engine's characters (bytes of the code page),
// as the 64-byte format buffer does, not Qt's.
class LineEditFormatBox : public FormatBox {
 public:
  LineEditFormatBox(QLineEdit& edit, NameCodec& codec);
  void ReadText(char* buffer, int room) override;
  void SetText(const char* text) override;
  void SetLimit(int characters) override;
  bool IsModified() override;
  void ClearModified() override;

 private:
  class LimitValidator : public QValidator {
   public:
    explicit LimitValidator(NameCodec& codec) : codec_(codec) {}
    State validate(QString& input, int& position) const override;
    int limit = -1;  // none

   private:
    NameCodec& codec_;
  };

  QLineEdit& edit_;
  NameCodec& codec_;
  LimitValidator validator_;
};
