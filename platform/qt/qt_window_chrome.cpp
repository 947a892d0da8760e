// A window's menu bar, status bar, title with its modified mark and file
// drops on Qt. The framework keeps their state; the window mirrors it and
// sends a chosen item or dropped files back as the user's.
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/qt/qt_internal.h"

namespace dlg::qt {

namespace {

// The local files of a drag; empty when it carries anything else.
std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& u : data->urls()) {
    if (!u.isLocalFile()) return {};
    const QByteArray p = u.toLocalFile().toUtf8();
    files.emplace_back(p.constData(), static_cast<size_t>(p.size()));
  }
  return files;
}

// The status bar's first field, which takes the room the others leave: a
// text longer than that room (a deep file path) is shown cut in the middle
// with its whole text as the tooltip, so that it never widens the window.
class StretchStatusLabel : public QLabel {
 public:
  explicit StretchStatusLabel(const QString& text) : QLabel(text) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setToolTip(text);
  }
  QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect room = contentsRect();
    painter.drawText(room, static_cast<int>(alignment()) | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
  }
};

QString ItemText(const MenuItem& m) {
  QString text = MarkedText(m.text, m.mnemonic);
  const std::string keys = m.ShownKeys();
  if (!keys.empty()) text += QLatin1Char('\t') + Q(keys);  // shown right of the text
  return text;
}

}  // namespace

void DialogWindow::BuildChrome(QVBoxLayout* outer) {
  const Template& t = dlg_.GetTemplate();
  if (!dlg_.Menus().empty()) {
    menuBar_ = new QMenuBar(this);
    outer->setMenuBar(menuBar_);
    for (const MenuItem& m : dlg_.Menus()) {
      QMenu* menu = menuBar_->addMenu(MarkedText(m.text, m.mnemonic));
      FillMenu(menu, m.items);
      // A menu closed with Esc leaves the menu bar holding the focus, unseen,
      // where Down opens the menu again: the focus goes back to the control
      // that had it (the menu bar's own Esc does that).
      QObject::connect(menu, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
          if (!menuBar_->hasFocus() || QApplication::activePopupWidget() != nullptr) return;
          QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(menuBar_, &esc);
        });
      });
    }
  }
  if (dlg_.StatusFieldCount() > 0) {
    auto* bar = statusBar_ = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    for (int i = 0; i < dlg_.StatusFieldCount(); ++i) {
      QLabel* l = i == 0 ? new StretchStatusLabel(Q(dlg_.StatusText(i))) : new QLabel(Q(dlg_.StatusText(i)));
      l->setTextFormat(Qt::PlainText);
      if (i == 0) bar->addWidget(l, 1);
      else bar->addPermanentWidget(l);
      statusFields_.push_back(l);
    }
    // Along the window's bottom, below the footer.
    const QMargins m = outer->contentsMargins();
    outer->setContentsMargins(m.left(), m.top(), m.right(), 0);
    outer->addWidget(bar);
  }
  setAcceptDrops(t.acceptFiles);
}

void DialogWindow::FillMenu(QMenu* menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& m : items) {
    switch (m.type) {
      case MenuItem::Type::Separator: menu->addSeparator(); break;
      case MenuItem::Type::Submenu: {
        QMenu* sub = menu->addMenu(MarkedText(m.text, m.mnemonic));
        if (m.id != kNoId) {
          submenus_[m.id] = sub;
          actions_.emplace(m.id, sub->menuAction());
          sub->menuAction()->setEnabled(dlg_.IsCommandEnabled(m.id));
        }
        FillMenu(sub, m.items);
        break;
      }
      case MenuItem::Type::Command: {
        QAction* a = menu->addAction(ItemText(m));
        const int id = m.id;
        a->setEnabled(dlg_.IsCommandEnabled(id));
        // Keys stay the framework's (shortcuts); the action only shows them.
        QObject::connect(a, &QAction::triggered, this, [this, id] { dlg_.UserMenu(id); });
        actions_.emplace(id, a);
        break;
      }
    }
  }
}

void DialogWindow::ShowCommandState(int id) {
  auto [from, to] = actions_.equal_range(id);
  for (auto it = from; it != to; ++it) it->second->setEnabled(dlg_.IsCommandEnabled(id));
}

void DialogWindow::ShowMenuText(int id) {
  // Every item of the id has the framework's text (SetMenuText sets them alike).
  const MenuItem* item = nullptr;
  std::vector<const std::vector<MenuItem>*> todo{&dlg_.Menus()};
  while (!todo.empty() && !item) {
    const auto* level = todo.back();
    todo.pop_back();
    for (const MenuItem& m : *level) {
      if (m.id == id && m.type != MenuItem::Type::Separator) item = item ? item : &m;
      if (m.type == MenuItem::Type::Submenu) todo.push_back(&m.items);
    }
  }
  if (!item) return;
  auto [from, to] = actions_.equal_range(id);
  for (auto it = from; it != to; ++it)
    it->second->setText(it->second->menu() ? MarkedText(item->text, item->mnemonic) : ItemText(*item));
}

void DialogWindow::ShowTitle() {
  const QString caption = Q(dlg_.Caption());
  setWindowTitle(caption);
  // Qt shows "[*]" as its modified mark; without one there is nothing to mark.
  setWindowModified(dlg_.IsModified() && caption.contains(QStringLiteral("[*]")));
}

void DialogWindow::ShowChrome(int id, Change what, int row) {
  switch (what) {
    case Change::CommandState: ShowCommandState(id); break;
    case Change::MenuText: ShowMenuText(id); break;
    case Change::MenuItems: {
      auto it = submenus_.find(id);
      if (it == submenus_.end()) break;
      QMenu* sub = it->second;
      // The old items go (and their ids' entries), the new ones come.
      for (QAction* a : sub->actions()) {
        for (auto e = actions_.begin(); e != actions_.end();)
          e = e->second == a ? actions_.erase(e) : std::next(e);
      }
      sub->clear();
      std::vector<const std::vector<MenuItem>*> todo{&dlg_.Menus()};
      while (!todo.empty()) {
        const auto* level = todo.back();
        todo.pop_back();
        for (const MenuItem& m : *level) {
          if (m.type != MenuItem::Type::Submenu) continue;
          if (m.id == id) FillMenu(sub, m.items);
          else todo.push_back(&m.items);
        }
      }
      break;
    }
    case Change::Modified: ShowTitle(); break;
    case Change::StatusText:
      if (row >= 0 && row < static_cast<int>(statusFields_.size())) {
        statusFields_[row]->setText(Q(dlg_.StatusText(row)));
        if (row == 0) statusFields_[row]->setToolTip(Q(dlg_.StatusText(row)));
      }
      break;
    default: break;
  }
}

bool DialogWindow::TakeFileDrag(QEvent* e) {
  const auto t = e->type();
  if (!dlg_.GetTemplate().acceptFiles || (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop))
    return false;
  auto* d = static_cast<QDropEvent*>(e);
  if (LocalFiles(d->mimeData()).empty()) return false;
  // A field would take the file's name as text: the window takes the files.
  if (t == QEvent::Drop) dropEvent(d);
  else d->acceptProposedAction();
  return true;
}

void DialogWindow::dragEnterEvent(QDragEnterEvent* e) { dragMoveEvent(e); }

void DialogWindow::dragMoveEvent(QDragMoveEvent* e) {
  if (dlg_.GetTemplate().acceptFiles && !LocalFiles(e->mimeData()).empty()) e->acceptProposedAction();
  else e->ignore();
}

void DialogWindow::dropEvent(QDropEvent* e) {
  const std::vector<std::string> files = LocalFiles(e->mimeData());
  if (files.empty()) return e->ignore();
  e->acceptProposedAction();
  dlg_.UserDropFiles(files);
}

}  // namespace dlg::qt
