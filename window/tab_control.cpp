/*
 * Keeps a QTabBar and one full-size page widget per tab in step: tab index i belongs to page i +
 * 1. The bar's index signal shows that page alone. A resize stretches every page and moves the bar
 * back to the right end of the header band, and the frame is painted below it.
 */
#include "window/tab_control.h"

#include <QPainter>
#include <QTabBar>
#include <algorithm>

#include "window/texts.h"

namespace velmora::window {

TabControl::TabControl(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
  bar_->setDrawBase(false);
  bar_->setExpanding(false);
  connect(bar_, &QTabBar::currentChanged, this, [this] { ShowCurrentPage(); });
}

QWidget* TabControl::AddPage(const std::string& title) {
  auto* page = new QWidget(this);
  // The page covers the header band too, so stored control positions count from the control's
  // corner.
  page->setGeometry(rect());
  pages_.push_back(page);
  bar_->addTab(ToDisplay(title));
  // Each new page is a later child that would cover the bar, so the bar is raised again.
  bar_->raise();
  PlaceHeader();
  ShowCurrentPage();
  return page;
}

QWidget* TabControl::Page(int number) const {
  return number >= 1 && number <= PageCount() ? pages_[static_cast<std::size_t>(number - 1)]
                                              : nullptr;
}

QString TabControl::PageTitle(int number) const {
  // There is no range check here; an invalid index gives QTabBar's empty text.
  return bar_->tabText(number - 1);
}

int TabControl::CurrentPage() const {
  return bar_->currentIndex() + 1;
}

void TabControl::SetCurrentPage(int number) {
  if (number >= 1 && number <= PageCount()) bar_->setCurrentIndex(number - 1);
}

void TabControl::ShowCurrentPage() {
  const int current = bar_->currentIndex();
  for (int i = 0; i < PageCount(); ++i)
    pages_[static_cast<std::size_t>(i)]->setVisible(i == current);
}

void TabControl::PlaceHeader() {
  const QSize size = bar_->sizeHint();
  // The bar is capped at the header height and aligned to its bottom. For example, a 40×25 hint on
  // a 300-wide control puts it at x = 258, y = 7.
  const int barHeight = std::min(size.height(), kHeaderHeight);
  bar_->setGeometry(width() - size.width() - 2, kHeaderHeight - barHeight + 1, size.width(),
                    barHeight);
}

void TabControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(QRect(0, kHeaderHeight, width() - 1, height() - kHeaderHeight - 1));
}

void TabControl::resizeEvent(QResizeEvent*) {
  for (QWidget* page : pages_) page->setGeometry(rect());
  PlaceHeader();
}

}  // namespace velmora::window
