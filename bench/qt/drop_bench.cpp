// The drop of a whole collection on the Qt window, on the offscreen platform: from the drop
// event to the list showing every row (model filled, view laid out and painted), and the
// longest time the window's event loop went without running in that span, from a timer
// that asks to run every millisecond: while the files load, and over the whole span (which
// adds the preview and the list's layout once they are loaded).
//
// usage: bench_qt_drop LIST RUNS OUT.json    (LIST: full names, one a line)

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "format/format_new_name.h"
#include "format/strings.h"
#include "system/posix/code_page_codec.h"
#include "system/posix/no_replace_mover.h"
#include "apps/qt/renamer_window.h"
#include "core/renamer_dialog.h"

namespace {
using namespace quillory;

struct DropFigures {
  double shownMs = -1;     // -1: the list did not show every file
  double longestStallMs = 0;
  double longestLoadingStallMs = 0;
};

// Notes the longest gap between timer ticks, and the longest of those that ended while
// the window was still loading.
class StallWatch {
 public:
  explicit StallWatch(const RenamerWindow& window) : window_(window) {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    longest_ = longestLoading_ = 0;
    clock_.start();
    last_ = 0;
    timer_.start();
  }
  void Stop(DropFigures& figures) {
    Tick();
    timer_.stop();
    figures.longestStallMs = longest_ / 1e6;
    figures.longestLoadingStallMs = longestLoading_ / 1e6;
  }

 private:
  void Tick() {
    qint64 now = clock_.nsecsElapsed();
    longest_ = std::max(longest_, now - last_);
    if (window_.IsLoading()) longestLoading_ = std::max(longestLoading_, now - last_);
    last_ = now;
  }

  const RenamerWindow& window_;
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
  qint64 longestLoading_ = 0;
};

DropFigures TimeOneDrop(RenamerWindow& window, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  QPoint at = window.rect().center();
  StallWatch watch(window);
  watch.Start();
  QApplication::processEvents();
  QElapsedTimer clock;
  clock.start();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  while (window.IsLoading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QApplication::processEvents();         // the layout and the scroll bars
  window.List().viewport()->repaint();   // the rows drawn
  DropFigures figures;
  double elapsed = clock.nsecsElapsed() / 1e6;
  QApplication::processEvents();
  watch.Stop(figures);
  QTreeView& list = window.List();
  bool allShown = list.model()->rowCount() == urls.size() &&
                  list.verticalScrollBar()->maximum() > 0;
  if (allShown) figures.shownMs = elapsed;
  return figures;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_qt_drop LIST RUNS OUT.json\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QList<QUrl> urls;
  std::ifstream list(argv[1]);
  for (std::string line; std::getline(list, line);) {
    if (!line.empty()) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(line)));
  }
  int runs = std::max(1, std::atoi(argv[2]));
  auto codec = OpenCodePageCodec(kDefaultCodePage);
  auto loadCodec = OpenCodePageCodec(kDefaultCodePage);
  NoReplaceMover mover;
  CopyString(g_formatText, kDefaultFormat);
  RenamerWindow window(*codec, *loadCodec, mover);
  window.show();
  QApplication::processEvents();

  TimeOneDrop(window, urls);  // warm-up
  std::vector<double> shown, stalls, loadingStalls;
  for (int run = 0; run < runs; ++run) {
    DropFigures figures = TimeOneDrop(window, urls);
    if (figures.shownMs < 0) {
      std::fprintf(stderr, "the list does not show every file\n");
      return 1;
    }
    shown.push_back(figures.shownMs);
    stalls.push_back(figures.longestStallMs);
    loadingStalls.push_back(figures.longestLoadingStallMs);
  }
  std::printf("Qt window, drop of %lld files: all rows shown after %.1f ms (median of %d), "
              "longest stall of the event loop %.1f ms while loading, %.1f ms in all\n",
              static_cast<long long>(urls.size()), Median(shown), runs, Median(loadingStalls),
              Median(stalls));
  std::ofstream out(argv[3]);
  out << "{\"files\": " << urls.size() << ", \"runs\": " << runs
      << ", \"shown_ms\": " << Median(shown) << ", \"longest_stall_ms\": " << Median(stalls)
      << ", \"longest_loading_stall_ms\": " << Median(loadingStalls) << "}\n";
  return 0;
}
