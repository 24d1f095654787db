#include "apps/qt/url_drop.h"

#include <algorithm>
#include <optional>

#include "system/folder_files.h"

namespace quillory {

namespace {

// file://host/... names a file of another machine, though QUrl calls it local.
bool IsLocalFile(const QUrl& url) {
  return url.isLocalFile() && (url.host().isEmpty() || url.host() == QStringLiteral("localhost"));
}

// The file system's full name `url` stands for, or nothing.
std::optional<std::string> LocalFileName(const QUrl& url) {
  if (!IsLocalFile(url)) return std::nullopt;
  // The name's bytes as the URL escapes them: a file manager escapes a name that is not
  // UTF-8 byte by byte, and toLocalFile() would make those bytes U+FFFD, another name.
  QByteArray name = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  if (!name.startsWith('/')) return std::nullopt;  // a full name only, never one of our folder
  // An encoded NUL would cut the name short: it would name another file.
  if (name.contains('\0')) return std::nullopt;
  return name.toStdString();
}

}  // namespace

std::vector<std::string> LocalFileNames(const QList<QUrl>& urls) {
  std::vector<std::string> names;
  names.reserve(urls.size());
  for (const QUrl& url : urls) {
    if (auto name = LocalFileName(url)) names.push_back(std::move(*name));
  }
  return names;
}

bool HoldsLocalFile(const QList<QUrl>& urls) {
  return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return LocalFileName(url).has_value(); });
}

// A dropped folder stands for its regular files, in name order; one that cannot be read
// stands for none, silently, as the dialog reports nothing at drop time. Listed when the
// loading asks, on its thread.
int UrlDrop::Count() {
  if (!expanded_) {
    std::vector<FolderError> unreadFolders;
    names_ = ExpandFolders(names_, subfolders_, unreadFolders);
    expanded_ = true;
  }
  return static_cast<int>(names_.size());
}

std::string UrlDrop::NameAt(int index) { return names_[index]; }

// The file list holds its own copies of the names from now on.
void UrlDrop::Release() { names_ = {}; }

}  // namespace quillory
