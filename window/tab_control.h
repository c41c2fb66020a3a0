#pragma once

// A tab control whose pages cover the whole control, as the stored places expect: a page's
// controls sit below the page titles, which stand at the right end of the header band.

#include <QWidget>
#include <string>
#include <vector>

class QTabBar;

namespace velmora::window {

class TabControl : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeaderHeight = 31;

  explicit TabControl(QWidget* parent);

  // Appends a page with this title (GBK) and returns it.
  QWidget* AddPage(const std::string& title);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Pages are numbered from 1.
  QWidget* Page(int number) const;
  QString PageTitle(int number) const;
  int CurrentPage() const;
  void SetCurrentPage(int number);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowCurrentPage();
  void PlaceHeader();

  QTabBar* bar_;
  std::vector<QWidget*> pages_;
};

}  // namespace velmora::window
