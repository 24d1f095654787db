/*
 * Swaps the calling thread's locale and puts the old one back, so construction and destruction
 * must happen on the same thread.
 */
#include "system/utf8_locale.h"

#include <locale.h>

namespace quillory {

Utf8LocaleOnThisThread::Utf8LocaleOnThisThread() {
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  if (utf8 == locale_t(0)) return;  // the thread keeps the process's
  locale_ = utf8;
  previous_ = uselocale(utf8);
}

Utf8LocaleOnThisThread::~Utf8LocaleOnThisThread() {
  if (locale_ == nullptr) return;
  // Switched back first: a locale still in use must not be freed.
  uselocale(static_cast<locale_t>(previous_));
  freelocale(static_cast<locale_t>(locale_));
}

}  // namespace quillory
