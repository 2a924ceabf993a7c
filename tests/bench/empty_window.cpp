// The yardstick of the start-up benchmark: the least a Qt program does to show a window of the
// main window's size and kind, an empty frameless 800 x 570 one, until it is ended.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window.setWindowTitle("Empty window");
  window.setFixedSize(800, 570);
  window.show();
  return application.exec();
}
