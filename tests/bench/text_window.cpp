// A second yardstick of the start-up benchmark: the empty window with one line of text in it. The
// first text a Qt program draws sets up the font system (the font configuration, the font files,
// shaping), which the empty window never does, so this is what any window with words costs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window.setWindowTitle("Text window");
  window.setFixedSize(800, 570);
  QLabel line("Соберите определение из его частей", &window);
  line.move(20, 20);
  window.show();
  return application.exec();
}
