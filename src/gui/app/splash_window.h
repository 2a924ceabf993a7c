#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace zunta {

// The small blue window that tells the user to wait while the network folder is looked for:
// frameless, not in the taskbar, centred on the screen, its white text centred in it.
class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SplashWindow(const QString& message);
  QString Text() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* message_ = nullptr;
};

}  // namespace zunta
