// Inside the Qt backend: the window of one dialog, its list views, the host,
// and the helpers they share. Internal to the backend (its test instruments
// reach it through their test-only access).
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTreeView>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/dialog_host.h"

class QGridLayout;
class QKeyEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QMenuBar;
class QStatusBar;
class QAction;
class QLabel;
class QScrollArea;

namespace dlg::qt {

// Dialog units of a font.
BaseUnits UnitsOf(const QFont& font);

inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

inline Qt::Alignment ToQt(Align a) {
  switch (a) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// The icon with all its sizes; or, when `smallOnly` and it was not made
// before, with those up to 64 pixels wide, which a window can show first:
// the large ones cost most of the decoding.
QIcon MakeIcon(const Icon& icon, bool smallOnly = false);
// The icon made before with all its sizes, or null.
const QIcon* FindMadeIcon(const Icon& icon);

// A text with its mnemonic (index, -1: none) as Qt marks it: '&' before the
// mnemonic, every other '&' doubled.
QString MarkedText(const std::string& text, int mnemonic);
// A button's text as Qt shows it: its mnemonic marked with '&' (while the
// text is its template's), every other '&' doubled.
QString ButtonText(const std::string& text, const ControlTemplate& t);
// The text a button shows, without the mnemonic mark.
QString ShownButtonText(const QString& marked);
// A message as a box shows it: long runs without a blank (a path, a long
// file name) get places where a line may break, so the box wraps them
// instead of cutting them off.
QString WrappableText(const QString& text);

// A Qt key event as a chord (none for keys the framework has no name for),
// and a chord as the key, modifiers and text of a Qt key event.
std::optional<KeyChord> ChordOf(const QKeyEvent& e);
bool QtKeyOf(const KeyChord& k, int& key, Qt::KeyboardModifiers& mods, QString& text);

// The widest plain six-digit real a field shows ("%g" of -0.1234567): every
// field has room for it.
inline constexpr char kSixDigitReal[] = "-0.123457";

// A field in which only the user's own edits count.
class FieldEdit : public QLineEdit {
 public:
  FieldEdit(Dialog& dlg, int id) : dlg_(dlg), id_(id) {
    QObject::connect(this, &QLineEdit::textEdited, [this](const QString& t) {
      QByteArray u = t.toUtf8();
      dlg_.UserType(id_, std::string_view(u.constData(), static_cast<size_t>(u.size())));
    });
  }

  // As wide as its least width (which the window sets: the template's, or
  // the room of a six-digit real number): fields do not grow in width.
  QSize sizeHint() const override { return QSize(minimumWidth(), QLineEdit::sizeHint().height()); }

  // The width that shows `text` whole: its advance, the cursor, the inner
  // margins and the frame, as the line edit measures its own size hint.
  int WidthFor(const QString& text) const {
    QFontMetrics fm(font());
    const int kInnerMargin = 2;  // the line edit's own margin left and right of the text
    QMargins tm = textMargins(), cm = contentsMargins();
    int w = fm.horizontalAdvance(text) + 1 + 2 * kInnerMargin + tm.left() + tm.right() + cm.left() +
            cm.right();
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(w, fm.height()), this).width();
  }

 private:
  Dialog& dlg_;
  int id_;
};

// The framework's list view as a table model: reads the texts straight from
// the ListCtrl; the row count follows the framework's change reports.
class ListModel : public QAbstractTableModel {
 public:
  explicit ListModel(ListCtrl& list) : list_(list) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  void Inserted(int row);
  void Removed(int row);
  void Reset();
  void CellChanged(int row);

 private:
  ListCtrl& list_;
  int rows_ = 0, cols_ = 0;
};

// The list view widget: mouse and keys go to the framework, which decides
// selection and focus; the widget shows them and draws the selection frame.
class ListTree : public QTreeView {
 public:
  ListTree(Dialog& dlg, int id);
  ListModel& Model() { return model_; }
  void ShowState();    // selection and current row from the framework
  void ShowColumns();  // captions, widths
  void ShowSort();     // header clicks and the sort indicator
  void ShowViewOrder();  // the rows shown, the selection, the focused row in view
  void ReportPage();   // top row and rows per page back to the framework
  // The text of the cell at this point when the cell is too narrow for it
  // (its tooltip), else empty.
  QString CutTextAt(const QPoint& pos) const;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* e) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

 private:
  void HitTest(const QPoint& pos, int& row, int& col) const;
  // Pixels of this list's font per pixel of the classic dialog font.
  double ColumnScale() const;
  Dialog& dlg_;
  int id_;
  ListModel model_;
  bool showingColumns_ = false;
  QWidget* overlay_ = nullptr;  // draws the frame above the header and rows
};

// One open dialog's real window: built from the template
// (qt_window_build.cpp, its menu and status bars in qt_window_chrome.cpp),
// sized and placed (qt_window_size.cpp), the framework's changes mirrored
// onto it (qt_window_mirror.cpp), the user's input handed to the framework
// (qt_window_input.cpp).
class DialogWindow : public QDialog, public WindowPeer {
 public:
  DialogWindow(Dialog& dlg, QWidget* parent);
  ~DialogWindow() override;

  Dialog& GetDialog() { return dlg_; }
  QWidget* Widget(int id) const;  // the control's widget, or null
  QLabel* LabelOf(int id) const;  // a field's label, or null

  // WindowPeer.
  void Mirror(int id, Change what, int row) override;
  bool ReadPlacement(WindowPlacement& wp) const override;
  void EndModal(int result) override;

  bool PlacementApplied() const { return placementApplied_; }
  // The initial size: the template's size, grown where the content needs more
  // room, never larger than the screen's available area less the frame.
  void SizeToStart();
  // The client size a window of this screen may take: its available area
  // less the window frame.
  QSize RoomOnScreen() const;
  // The window manager's frame round the client area: this window's once it
  // is shown with one (or its platform window knows it), else that of a shown
  // window it belongs to, else the last one any window was seen with, else a
  // common title bar and border.
  QMargins FrameMargins() const;
  // First opening: the frame centred on the available area of the screen.
  void CentreOnScreen();
  // The fields' widths for the window's size (a restored one) on this screen.
  void FitToScreen();
  // A modal dialog keeps the size it opened with: window managers offer
  // maximise (and some a minimise with it) to any window that can be
  // resized, and a dialog has neither.
  void KeepSize();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Build();
  // The menu bar and status bar (qt_window_chrome.cpp).
  void BuildChrome(class QVBoxLayout* outer);
  void FillMenu(QMenu* menu, const std::vector<MenuItem>& items);
  void ShowCommandState(int id);
  void ShowMenuText(int id);
  void ShowTitle();
  void ShowChrome(int id, Change what, int row);
  bool TakeFileDrag(QEvent* e);  // a drag of local files over a control: the window's
  void ShowText(Control& c);
  void ShowVisible(int id);
  void ShowCompletions(Control& c);
  void ShowTabStops();
  void ApplyPlacement(const WindowPlacement& wp);
  void ApplyIcon(bool smallFirst);
  void ApplyLargeIcons();
  void ActivateWhenShown(int triesLeft);
  // Once the window manager has framed the shown window: its frame size and
  // place made the ones a restored placement asked for, a first opening
  // centred. MatchFrame is false while the frame is not known yet.
  bool MatchFrame();
  void MatchFrameWhenKnown(int triesLeft);
  // Remembers the frame round this window when it has one; false when not.
  bool NoteFrame() const;
  void FitWidthsTo(const QSize& room);
  // The window's least size: every control shown, where the screen has room.
  void KeepContentVisible(const QSize& room);
  // The client size that shows every control (with a vertical scroll bar
  // when `room` is lower than that).
  QSize ContentSize(const QSize& room) const;
  void SetFieldWidths(int permille);
 public:
  // The client width that shows every control with the fields at their least.
  int LeastWidth();
  // The grids of the group boxes whose fields line up (AlignStacks).
  const std::vector<std::vector<QGridLayout*>>& Stacks() const { return stacks_; }

 private:
  // Group boxes stacked in one column of the dialog: the same width for the
  // label column and for the field column of each.
  void AlignStacks();
  int BodyMinimumWidth();

  // A field with a width from its template. Where the screen cannot hold
  // every such width at once they yield, evenly, down to `floor`.
  struct DeclaredWidth {
    QWidget* widget;
    int px;     // the template's width
    int floor;  // the least it may take
  };

  Dialog& dlg_;
  QScrollArea* body_ = nullptr;
  QLayout* footer_ = nullptr;
  std::vector<QWidget*> groups_;
  std::vector<DeclaredWidth> declared_;
  int permille_ = 1000;  // how far the fields are between their least and template widths
  bool compact_ = false;  // the group boxes' margins and gaps tightened: the screen is too small
  std::vector<std::vector<QGridLayout*>> stacks_;
  std::map<int, QWidget*> widgets_;
  std::map<int, QLabel*> labels_;
  QMenuBar* menuBar_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  std::multimap<int, QAction*> actions_;  // menu items (and submenus' own actions) by id
  std::map<int, QMenu*> submenus_;        // submenus with an id
  std::vector<QLabel*> statusFields_;
 public:
  QMenuBar* MenuBar() const { return menuBar_; }
  const std::vector<QLabel*>& StatusFields() const { return statusFields_; }
 private:
  int mirroring_ = 0;
  bool shownOnce_ = false;
  bool largeIconsDue_ = false;
  bool painted_ = false;
  bool placementApplied_ = false;
  // The frame size a restored placement asked for, until the window has it;
  // where the frame was before that resize.
  std::optional<QSize> wantedFrameSize_;
  std::optional<QPoint> cornerBeforeResize_;
  std::map<int, int> grownFor_;  // the height a shown control added to the window, by id

  QRect restoredNormal_;   // the normal frame restored, while the window was never normal since
  bool normalSinceRestore_ = false;
  bool centreWhenFramed_ = false;
  int matchedReadings_ = 0;  // readings in a row with the frame as wanted
  bool waitSteady_ = false;  // back from maximised: match until the frame holds still
  std::optional<QSize> sizeAsPlaced_;  // the size this window gave itself last (none: take the next)
  mutable std::optional<QRect> maximizedFrame_;  // just made normal: the frame until it is restored
  static constexpr int kMatchTries = 150;  // readings 20 ms apart
};

// The Qt host: real modal windows, message boxes and file dialogs.
class QtHost : public Host {
 public:
  int RunModal(Dialog& dlg) override;
  int ShowMessageBox(Dialog* owner, const std::string& text, const std::string& caption,
                     unsigned style) override;
  bool ChooseFile(const FileDialogRequest& request, std::string& path) override;
  std::vector<Rect> ScreenAreas() override;
  std::string ToolkitVersion() override;
  void SetClipboardText(const std::string& text) override;
};

// The window of the innermost open dialog other than `except`, or null.
DialogWindow* InnermostWindow(const Dialog* except = nullptr);
DialogWindow* WindowOf(const Dialog& dlg);

// True once a main window has ended: the program is quitting.
bool MainWindowEnded();

// A moment the benchmarks time, told to a test instrument when one is
// installed (qt_instrument_hooks.h): each list view painted (detail: its row
// count), file dialog confirmed, button command begun and done (detail: its
// id) and list key.
void ReportTiming(const char* event, long long detail);

}  // namespace dlg::qt
