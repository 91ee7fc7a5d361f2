#include "window/qt/qt_window.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTime>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "report/file_name.hpp"
#include "window/form1.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {

namespace {

// The layout was drawn in twips; at 96 dots per inch 15 twips make a pixel.
constexpr int kTwipsPerPixel = 15;
constexpr QRect Twips(int left, int top, int width, int height) {
  return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
          height / kTwipsPerPixel};
}

constexpr QSize kClientSize{11190 / kTwipsPerPixel, 5685 / kTwipsPerPixel};  // 746 x 379
constexpr QRect kLabel1 = Twips(0, 0, 1095, 255);
constexpr QRect kText1 = Twips(0, 240, 11175, 3255);
constexpr QRect kLabel2 = Twips(0, 3600, 11175, 855);
constexpr QRect kStatus = Twips(0, 4455, 11175, 225);  // the band between help and label3
constexpr QRect kLabel3 = Twips(0, 4680, 1695, 255);
constexpr QRect kText2 = Twips(0, 4920, 11175, 285);
constexpr QRect kCommand1 = Twips(0, 5280, 1215, 375);
constexpr QRect kCommand2 = Twips(9720, 5280, 1455, 375);

// The layout was drawn for an 8-point font (11 pixels); FitFont goes no
// larger and shrinks it until every text of one line fits its rectangle.
// The help text is given the height it needs at that font (LayOut).
constexpr int kLargestPixelSize = 11;
constexpr int kSmallestPixelSize = 6;
constexpr int kLineEditFrame = 4;  // frame and margin above and below the text
constexpr int kButtonMargin = 8;   // room beside a button's text

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The logic's text with each CR LF as the box's line feed. The bytes are
// changed before the text is decoded: QString::replace of so many short
// pieces takes many times longer.
QString BoxText(std::string_view text) {
  std::string fed;
  fed.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", from)) {
    fed.append(text.substr(from, at - from));
    from = at + 1;  // the line feed starts the next stretch
  }
  fed.append(text.substr(from));
  return FromUtf8(fed);
}

// The box's text with each line feed as the logic's CR LF.
std::string LogicText(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::string crlf;
  crlf.reserve(static_cast<size_t>(bytes.size()) + static_cast<size_t>(bytes.count('\n')));
  for (const char c : bytes) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

std::string ToUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

// A button caption without its access-key marker, as it is drawn.
QString Shown(const QString& caption) {
  return QString(caption).remove(QLatin1Char('&'));
}

}  // namespace

QtWindow::QtWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      label1_(new QLabel(FromUtf8(kFormulaLabel), this)),
      text1_(new QPlainTextEdit(this)),
      label2_(new QLabel(FromUtf8(kHelpText), this)),
      status_(new QLabel(this)),
      label3_(new QLabel(FromUtf8(kOutputLabel), this)),
      text2_(new QLineEdit(this)),
      command1_(new QPushButton(FromUtf8(kStartCaption), this)),
      command2_(new QPushButton(FromUtf8(kExitCaption), this)) {
  command1Caption_ = kStartCaption;
  SetCaption(kIdleCaption);
  setWindowIcon(QIcon(QStringLiteral(":/quarnelle/quarnelle.png")));

  label2_->setWordWrap(true);
  label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The status's link opens the report's folder; it is for the mouse and
  // keeps out of the tab order.
  status_->setTextFormat(Qt::RichText);
  status_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  status_->setOpenExternalLinks(true);
  status_->setFocusPolicy(Qt::NoFocus);
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text1_->setTabChangesFocus(true);
  // No longer than a path the system takes: a name beyond it is refused
  // anyway, and a pasted text of a million characters would keep the box
  // and its message busy for seconds.
  text2_->setMaxLength(static_cast<int>(kMostNameBytes));
  for (QPushButton* button : {command1_, command2_}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  text1_->setPlainText(BoxText(kDefaultFormula));
  SetText2(kDefaultOutputName);

  setTabOrder(text1_, text2_);
  setTabOrder(text2_, command1_);
  setTabOrder(command1_, command2_);
  text1_->setFocus();
  FitFont();
  LayOut();

  connect(command1_, &QPushButton::clicked, this, [this] {
    if (events_ != nullptr) events_->Command1Click();
  });
  connect(command2_, &QPushButton::clicked, this, [this] {
    if (events_ != nullptr) events_->Command2Click();
  });
}

void QtWindow::FitFont() {
  // A font of its own keeps the drawn layout whatever the desktop's default
  // size is: the largest pixel size at which every text fits its control.
  QFont font = QApplication::font();
  for (int size = kLargestPixelSize; size >= kSmallestPixelSize; --size) {
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    const auto fitsLine = [&metrics](const QString& text, const QRect& box, int margin) {
      return metrics.horizontalAdvance(text) + margin <= box.width() &&
             metrics.height() <= box.height();
    };
    const bool fits = fitsLine(label1_->text(), kLabel1, 0) &&
                      fitsLine(label3_->text(), kLabel3, 0) &&
                      metrics.height() <= kStatus.height() &&
                      metrics.height() + kLineEditFrame <= kText2.height() &&
                      fitsLine(Shown(FromUtf8(kStartCaption)), kCommand1, kButtonMargin) &&
                      fitsLine(Shown(FromUtf8(kCancelCaption)), kCommand1, kButtonMargin) &&
                      fitsLine(Shown(FromUtf8(kExitCaption)), kCommand2, kButtonMargin);
    if (fits) break;
  }
  setFont(font);
}

void QtWindow::LayOut() {
  // The help text takes the lines it needs at the font chosen; what stands
  // below it moves down by as much as it needs more than the drawn room,
  // and the window grows by as much.
  const QRect needs = QFontMetrics(font()).boundingRect(QRect(0, 0, kLabel2.width(), 10000),
                                                        Qt::TextWordWrap, label2_->text());
  const int more = std::max(0, needs.height() - kLabel2.height());
  const auto below = [more](const QRect& drawn) { return drawn.translated(0, more); };
  label1_->setGeometry(kLabel1);
  text1_->setGeometry(kText1);
  label2_->setGeometry(kLabel2.adjusted(0, 0, 0, more));
  status_->setGeometry(below(kStatus));
  label3_->setGeometry(below(kLabel3));
  text2_->setGeometry(below(kText2));
  command1_->setGeometry(below(kCommand1));
  command2_->setGeometry(below(kCommand2));
  setFixedSize(kClientSize + QSize(0, more));
}

void QtWindow::SetCaption(std::string_view caption) {
  caption_ = caption;
  // A run makes the window busy for every formula and idle again at its
  // verdict, and a window's title costs more to set than a small formula
  // takes: the busy caption shows from the next processing of events on,
  // as it is seen only then; any other caption shows at once.
  titleStale_ = caption == kBusyCaption && shownTitle_ != caption;
  if (!titleStale_ && shownTitle_ != caption) ShowTitle();
}

void QtWindow::ShowTitle() {
  shownTitle_ = caption_;
  titleStale_ = false;
  setWindowTitle(FromUtf8(caption_));
}

void QtWindow::SetCommand1Caption(std::string_view caption) {
  if (caption == command1Caption_) return;
  command1Caption_ = caption;
  command1_->setText(FromUtf8(caption));
}

std::string_view QtWindow::Text1() const {
  // The box holds line feeds; the logic's line break is CR LF.
  const int revision = text1_->document()->revision();
  if (text1Revision_ != revision) {
    text1Read_ = LogicText(text1_->toPlainText());
    text1Revision_ = revision;
  }
  return text1Read_;
}

void QtWindow::SetText1(std::string text) {
  if (text == Text1()) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QTextCursor cursor(text1_->document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.insertText(BoxText(text));
  cursor.endEditBlock();
  QGuiApplication::restoreOverrideCursor();
}

std::string QtWindow::Text2() const {
  return ToUtf8(text2_->text());
}

void QtWindow::SetText2(std::string_view text) {
  text2_->setText(FromUtf8(text));
}

void QtWindow::ProcessEvents() {
  if (!eventsDue_.hasExpired()) return;
  if (titleStale_) ShowTitle();
  QCoreApplication::processEvents();
  eventsDue_.setRemainingTime(eventInterval);
}

void QtWindow::Show() {
  show();
}

int QtWindow::AskAbortRetryIgnore(std::string_view text, int defaultButton) {
  QMessageBox box(QMessageBox::Critical, FromUtf8(kApplicationTitle),
                  FromUtf8(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                  QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
  box.setTextFormat(Qt::PlainText);
  // The notice names the button by these words, so they must stand on the
  // buttons whatever translation is installed.
  const QMessageBox::StandardButton buttons[] = {QMessageBox::Abort, QMessageBox::Retry,
                                                 QMessageBox::Ignore};
  for (int i = 0; i < 3; ++i)
    box.button(buttons[i])->setText(FromUtf8(kBoxButtonNames[static_cast<size_t>(i)]));
  box.setDefaultButton(buttons[std::clamp(defaultButton, 0, 2)]);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.show();
  box.raise();
  box.activateWindow();
  switch (box.exec()) {
    case QMessageBox::Abort:
      return kAbortButton;
    case QMessageBox::Retry:
      return kRetryButton;
    case QMessageBox::Ignore:
      return kIgnoreButton;
    default:
      return 0;  // closed without a choice
  }
}

void QtWindow::ShowFileError(const FileError& error) {
  ShowMessage(FileFailureMessage(error));
}

void QtWindow::ShowOutOfMemory() {
  ShowMessage(kOutOfMemoryMessage);
}

void QtWindow::ShowMessage(std::string_view text) {
  QMessageBox box(QMessageBox::Warning, FromUtf8(kApplicationTitle), FromUtf8(text),
                  QMessageBox::Ok, this);
  // The messages quote typed names, which are no markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void QtWindow::ShowRefusal(const Refusal& refusal) {
  ShowMessage(RefusalMessage(refusal));
  if (refusal.box == Refusal::Box::OutputName) {
    text2_->setFocus();
    text2_->end(false);
    return;
  }
  // The place counts lines and characters; the box counts UTF-16 units, so a
  // character beyond the first plane takes two. Its plain text has a line
  // feed at each line's end, as many units as the document, so an index in
  // it is a cursor position.
  const QString text = text1_->toPlainText();
  qsizetype at = 0;
  for (int32_t line = 1; line < refusal.line; ++line) {
    const qsizetype feed = text.indexOf(QLatin1Char('\n'), at);
    if (feed < 0) break;
    at = feed + 1;
  }
  for (int32_t column = 1; column < refusal.column && at < text.size(); ++column) {
    if (text[at] == QLatin1Char('\n')) break;
    at += text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
  }
  QTextCursor cursor = text1_->textCursor();
  cursor.setPosition(static_cast<int>(at));
  text1_->setTextCursor(cursor);
  text1_->setFocus();
}

void QtWindow::ShowResult(const RunResult& result) {
  if (result.file.empty()) {
    status_->setText(FromUtf8(kNothingWritten).toHtmlEscaped());
    status_->setToolTip({});
    return;
  }
  // The path is shortened in its middle only when it fills the line alone;
  // the outcomes take the rest of the line and end in "…" when they do not
  // fit. A line shows at most a few hundred characters, so the list stops
  // at as many.
  const QFileInfo file(FromUtf8(result.file));
  const QString path = file.absoluteFilePath();
  const QString folder = QUrl::fromLocalFile(file.absolutePath()).toString(QUrl::FullyEncoded);
  const QFontMetrics metrics(status_->font());
  const int width = status_->width();
  const QString prefix = FromUtf8(kStatusPrefix);
  const QString shownPath =
      metrics.elidedText(path, Qt::ElideMiddle, width - metrics.horizontalAdvance(prefix));
  const int room = width - metrics.horizontalAdvance(prefix + shownPath);
  const QString outcomes =
      metrics.elidedText(FromUtf8(OutcomeList(result.outcomes, static_cast<size_t>(width))),
                         Qt::ElideRight, std::max(room, 0));
  status_->setText(prefix.toHtmlEscaped() + QStringLiteral("<a href=\"") + folder.toHtmlEscaped() +
                   QStringLiteral("\">") + shownPath.toHtmlEscaped() + QStringLiteral("</a>") +
                   outcomes.toHtmlEscaped());
  status_->setToolTip(path);
}

void QtWindow::EndProgram() {
  // Form1 ends the program once a run has committed its report; the window
  // goes at once, with no handler after it.
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

double QtWindow::Clock() {
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void QtWindow::closeEvent(QCloseEvent* event) {
  // Form1 ends the program itself; the window stays until it does.
  event->ignore();
  if (events_ != nullptr) events_->Unload();
}

}  // namespace quarnelle
