// The reference of the start benchmark: the least a Qt Widgets program does
// to show a window with a list, a QMainWindow with a QTreeView of four
// captioned columns (as the programs' lists have). It reports the first paint
// of its list as the programs do (EDITORS_TIMING_REPORT, "paint <steady-clock
// ns> <rows> <process CPU ns>") and ends.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

class ReportingTree : public QTreeView {
 protected:
  bool viewportEvent(QEvent* e) override {
    const bool handled = QTreeView::viewportEvent(e);
    if (e->type() == QEvent::Paint && !reported_) {
      reported_ = true;
      if (const char* path = std::getenv("EDITORS_TIMING_REPORT")) {
        if (FILE* f = std::fopen(path, "a")) {
          timespec wall{}, cpu{};
          clock_gettime(CLOCK_MONOTONIC, &wall);
          clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
          std::fprintf(f, "paint %lld 0 %lld\n", wall.tv_sec * 1000000000LL + wall.tv_nsec,
                       cpu.tv_sec * 1000000000LL + cpu.tv_nsec);
          std::fclose(f);
        }
      }
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    return handled;
  }

 private:
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  auto* tree = new ReportingTree;
  auto* model = new QStandardItemModel(0, 4, tree);
  model->setHorizontalHeaderLabels({"Name", "Data Type", "Station", "Weight (kg)"});
  tree->setModel(model);
  window.setCentralWidget(tree);
  window.resize(700, 450);
  window.show();
  return app.exec();
}
