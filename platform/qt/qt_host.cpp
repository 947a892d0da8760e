// The Qt host: real modal windows for the framework's dialogs, message
// boxes and file dialogs.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QTreeView>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>

#include "platform/qt/qt_internal.h"

namespace dlg::qt {

namespace {

bool g_mainEnded = false;

// The focus mark shows from the moment the window is up, not only once a key
// was pressed (Qt's windows forget the mark as they are shown).
void ShowFocusFromTheStart(QWidget& window) {
  QTimer::singleShot(0, &window, [&window] {
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    window.update();
    for (QWidget* child : window.findChildren<QWidget*>()) child->update();
  });
}

}  // namespace

namespace {

// The width a PNG's header gives, 0 when it has none.
int PngWidth(const std::string& png) {
  if (png.size() < 24 || png.compare(12, 4, "IHDR") != 0) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(png.data()) + 16;
  return static_cast<int>((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
}

// The icons made with all their sizes so far: decoding every size of a
// program icon costs milliseconds, and every window of the program shows it.
std::vector<std::pair<Icon, QIcon>>& MadeIcons() {
  static std::vector<std::pair<Icon, QIcon>> made;
  return made;
}

}  // namespace

const QIcon* FindMadeIcon(const Icon& icon) {
  for (const auto& [key, made] : MadeIcons()) {
    if (key.pngFiles == icon.pngFiles && key.pngData == icon.pngData) return &made;
  }
  return nullptr;
}

QIcon MakeIcon(const Icon& icon, bool smallOnly) {
  if (const QIcon* made = FindMadeIcon(icon)) return *made;
  QIcon out;
  for (const auto& f : icon.pngFiles) out.addFile(QString::fromLocal8Bit(f.c_str()));
  for (const auto& d : icon.pngData) {
    if (smallOnly && PngWidth(d) > 64) continue;
    QPixmap pm;
    if (pm.loadFromData(reinterpret_cast<const uchar*>(d.data()), static_cast<uint>(d.size()), "PNG"))
      out.addPixmap(pm);
  }
  if (!smallOnly) MadeIcons().emplace_back(icon, out);
  return out;
}

QString MarkedText(const std::string& text, int mnemonic) {
  QString out;
  for (size_t i = 0; i <= text.size(); ++i) {
    // The mark goes before the mnemonic's whole character (UTF-8 bytes).
    if (mnemonic >= 0 && i == static_cast<size_t>(mnemonic)) out += QLatin1Char('&');
    if (i == text.size()) break;
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    QString ch = Q(text.substr(i, n));
    out += ch == QLatin1String("&") ? QStringLiteral("&&") : ch;
    i += n - 1;
  }
  return out;
}

QString ButtonText(const std::string& text, const ControlTemplate& t) {
  return MarkedText(text, t.mnemonic >= 0 && text == t.label ? t.mnemonic : -1);
}

QString ShownButtonText(const QString& marked) {
  QString out;
  for (qsizetype i = 0; i < marked.size(); ++i) {
    if (marked[i] == QLatin1Char('&') && i + 1 < marked.size()) ++i;
    out += marked[i];
  }
  return out;
}

QString WrappableText(const QString& text) {
  // A zero-width space after each separator and after every 40th character
  // of a run that has none: there the label may break a line.
  constexpr int kRun = 40;
  const QChar breakHere(0x200B);
  QString out;
  int run = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    out += c;
    if (c.isSpace()) {
      run = 0;
      continue;
    }
    ++run;
    const bool last = i + 1 == text.size() || text[i + 1].isSpace();
    if (last || c.isHighSurrogate()) continue;
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || run >= kRun) {
      out += breakHere;
      run = 0;
    }
  }
  return out;
}

// ---- Host ----

DialogWindow* WindowOf(const Dialog& dlg) { return dynamic_cast<DialogWindow*>(dlg.Peer()); }

DialogWindow* InnermostWindow(const Dialog* except) {
  const auto& open = OpenDialogs();
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (*it != except)
      if (DialogWindow* w = WindowOf(**it)) return w;
  return nullptr;
}

int QtHost::RunModal(Dialog& dlg) {
  DialogWindow win(dlg, InnermostWindow(&dlg));
  if (dlg.HostBegin(&win)) {
    // Its initialisation may have filled lists and texts: size it again
    // unless it restored a placement.
    if (!win.PlacementApplied()) {
      win.SizeToStart();
      win.CentreOnScreen();
    } else {
      win.FitToScreen();
    }
    if (dlg.GetTemplate().mainWindow) {
      // The main window runs its own loop as a window of its own: it blocks
      // no other window, so the window manager is not told it is modal.
      QEventLoop loop;
      QObject::connect(&win, &QDialog::finished, &loop, &QEventLoop::quit);
      win.show();
      win.activateWindow();  // as a modal window would be: the keys go to it
      if (!dlg.HasEnded()) loop.exec(QEventLoop::DialogExec);
    } else {
      win.KeepSize();
      win.exec();
    }
    if (!dlg.HasEnded()) dlg.EndDialog(IDCANCEL);  // the application is quitting
  }
  dlg.HostEnd();
  if (dlg.GetTemplate().mainWindow) g_mainEnded = true;
  return dlg.Result();
}

bool MainWindowEnded() { return g_mainEnded; }

std::vector<Rect> QtHost::ScreenAreas() {
  std::vector<Rect> areas;
  for (QScreen* s : QGuiApplication::screens()) {
    const QRect a = s->availableGeometry();
    areas.push_back(Rect{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()});
  }
  return areas;
}

std::string QtHost::ToolkitVersion() { return std::string("Qt ") + qVersion(); }

void QtHost::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); }

int QtHost::ShowMessageBox(Dialog* owner, const std::string& text, const std::string& caption,
                           unsigned style) {
  QWidget* parent = owner && WindowOf(*owner) ? WindowOf(*owner) : InnermostWindow();
  QMessageBox::Icon icon =
      (style & MB_ICONMASK) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton def = QMessageBox::Ok, esc = QMessageBox::Ok;
  switch (style & MB_BUTTONMASK) {
    case MB_OKCANCEL: buttons = QMessageBox::Ok | QMessageBox::Cancel; esc = QMessageBox::Cancel; break;
    case MB_YESNOCANCEL:
      buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      def = QMessageBox::Yes;
      esc = QMessageBox::Cancel;
      break;
    case MB_YESNO: buttons = QMessageBox::Yes | QMessageBox::No; def = QMessageBox::Yes; esc = QMessageBox::No; break;
    default: buttons = QMessageBox::Ok; break;
  }
  QMessageBox box(icon, Q(caption), WrappableText(Q(text)), buttons, parent);
  box.setProperty("dlgText", Q(text));  // the text itself, for scripts
  box.setDefaultButton(def);
  box.setEscapeButton(esc);
  if (!ApplicationIcon().Empty()) box.setWindowIcon(MakeIcon(ApplicationIcon()));
  box.setTextFormat(Qt::PlainText);  // file names are no markup
  // As wide as its title needs (a window manager cuts a title that does not
  // fit: "About...master"), and of that one size: a message has nothing to
  // gain from a larger window, so the window manager offers no maximise.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    QFont title = box.font();
    title.setBold(true);
    const QFontMetrics fm(title);
    // The title's text, and room for the window's icon and three buttons.
    const int wanted = fm.horizontalAdvance(Q(caption)) + 8 * fm.height();
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
    grid->setSizeConstraint(QLayout::SetFixedSize);
  }
  ShowFocusFromTheStart(box);
  int r = box.exec();
  switch (r) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Ok: return IDOK;
    default:  // closed otherwise: the escape answer
      return esc == QMessageBox::Cancel ? IDCANCEL : esc == QMessageBox::No ? IDNO : IDOK;
  }
}

bool QtHost::ChooseFile(const FileDialogRequest& request, std::string& path) {
  QWidget* parent =
      request.owner && WindowOf(*request.owner) ? WindowOf(*request.owner) : InnermostWindow();
  QString title = Q(!request.title.empty() ? request.title : (request.save ? "Save As" : "Open"));
  QFileDialog fd(parent, title, QString::fromLocal8Bit(request.initialDir.c_str()));
  fd.setOption(QFileDialog::DontUseNativeDialog, true);
  fd.setOption(QFileDialog::DontConfirmOverwrite, true);  // RunFileDialog asks
  fd.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  fd.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList filters;
  std::vector<QStringList> patterns;  // of each filter, as the dialog applies them
  for (const auto& f : request.filters) {
    QString pat = Q(f.pattern);
    pat.replace(';', ' ');
    QString d = Q(f.description);
    filters << (d.endsWith("(" + pat + ")") ? d : d + " (" + pat + ")");
    // "*.*" is every file, with a dot in its name or without (Qt's own
    // "*.*" wants a dot).
    QStringList list = pat.split(' ', Qt::SkipEmptyParts);
    for (QString& p : list)
      if (p == QLatin1String("*.*")) p = QStringLiteral("*");
    patterns.push_back(list);
  }
  if (!filters.isEmpty()) fd.setNameFilters(filters);
  auto applyPatterns = [&fd, filters, patterns](const QString& shown) {
    const qsizetype i = filters.indexOf(shown);
    auto* model = fd.findChild<QFileSystemModel*>();
    if (i >= 0 && model) model->setNameFilters(patterns[static_cast<size_t>(i)]);
  };
  QObject::connect(&fd, &QFileDialog::filterSelected, &fd, applyPatterns);
  if (!filters.isEmpty()) applyPatterns(fd.selectedNameFilter());
  if (!request.initialName.empty()) fd.selectFile(QString::fromLocal8Bit(request.initialName.c_str()));
  if (!ApplicationIcon().Empty()) fd.setWindowIcon(MakeIcon(ApplicationIcon()));
  // Large enough that the Type and Date columns are readable (about 800 x
  // 500 at the normal font), or the size the user left it at; never larger
  // than the screen.
  const BaseUnits bu = UnitsOf(fd.font());
  QSize opened(static_cast<int>(440 * bu.x), static_cast<int>(290 * bu.y));
  if (request.size && request.size->width > 0 && request.size->height > 0)
    opened = QSize(request.size->width, request.size->height);
  if (QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen())
    opened = opened.boundedTo(s->availableGeometry().size() - QSize(16, 48));
  fd.resize(opened);
  // The file list's Size, Type and Date columns as wide as what they show;
  // the names take the rest.
  if (auto* files = fd.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = files->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  ShowFocusFromTheStart(fd);
  const int result = fd.exec();
  if (request.size && fd.size() != opened) *request.size = {fd.width(), fd.height()};
  if (result != QDialog::Accepted || fd.selectedFiles().isEmpty()) return false;
  path = QFile::encodeName(fd.selectedFiles().first()).toStdString();
  ReportTiming("chosen", 0);
  return true;
}
}  // namespace dlg::qt
