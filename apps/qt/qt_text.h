#pragma once

#include <QString>
#include <string>

#include "core/ports.h"

namespace quillory {

// Between the engine's text (its code page) and what Qt shows and takes (Unicode).
inline QString ToQString(NameCodec& codec, const std::string& engineText) {
  return QString::fromStdString(codec.ToFileSystem(engineText));
}

inline std::string FromQString(NameCodec& codec, const QString& text) {
  return codec.ToEngine(text.toStdString());
}

}  // namespace quillory
