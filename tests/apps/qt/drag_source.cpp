// A file manager's side of a drag, for the X11 drop test: a window that, when pressed,
// drags its files as text/uri-list, offering a copy or a move and proposing the move, and
// prints what the drop target made of it.
//   drag_source FILE...

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource : public QWidget {
 public:
  explicit DragSource(QList<QUrl> urls) : urls_(std::move(urls)) {}

 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setUrls(urls_);
    drag->setMimeData(data);
    Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    std::printf("%s\n", action == Qt::CopyAction ? "copy" : action == Qt::MoveAction ? "move"
                                                                                      : "none");
    std::fflush(stdout);
  }

 private:
  QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QList<QUrl> urls;
  for (int i = 1; i < argc; ++i) urls.push_back(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i])));
  DragSource source(urls);
  source.setWindowTitle("drag source");
  source.setGeometry(700, 0, 200, 200);
  source.show();
  return application.exec();
}
