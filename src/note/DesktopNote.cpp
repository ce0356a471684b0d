#include "note/DesktopNote.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <system_error>

#include <QAbstractTextDocumentLayout>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QWindow>

#include "config/ConfigError.h"
#include "config/WindowPlace.h"
#include "lunar/DateText.h"
#include "note/NoteChoices.h"
#include "note/NoteFontDialog.h"
#include "note/NoteFontSetting.h"
#include "note/NotePanel.h"
#include "note/NoteSettings.h"
#include "platform/DesktopLayer.h"
#include "platform/MessageBox.h"
#include "platform/Utf8Text.h"

using namespace note;

namespace {

const QColor kTextBackground(166, 202, 240);
const QColor kDesignTextColour(0, 128, 0);
constexpr int kBottomWebPanelHeight = 83;
const QString kTextNotKept = QStringLiteral("\n记事文件无法读取，在它能读取之前记事不能修改。");

using platform::FromUtf8;

QString BuiltInText()
{
    QStringList lines;
    for (const std::string_view line : kBuiltInLines)
        lines.append(FromUtf8(line));
    return lines.join(u'\n');
}

// The pixels of a picture that are at least `minimumAlpha` opaque.
QRegion VisiblePixels(const QImage &image, int minimumAlpha)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QRegion region;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width();) {
            while (x < argb.width() && qAlpha(line[x]) < minimumAlpha)
                ++x;
            const int start = x;
            while (x < argb.width() && qAlpha(line[x]) >= minimumAlpha)
                ++x;
            if (x > start)
                region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

// The pixels the text field's lines take, laid out in its font and width,
// with its margins. As for the line count, a line break at the very end opens
// no line of its own, and an empty text takes nothing.
int TextHeightNeeded(const QPlainTextEdit &field)
{
    const QTextDocument *document = field.document();
    QTextBlock last = document->lastBlock();
    if (last.length() == 1)
        last = last.previous();
    qreal lines = 0;
    for (QTextBlock block = document->firstBlock(); last.isValid() && block.isValid(); block = block.next()) {
        // Lays the block out when it is not yet.
        document->documentLayout()->blockBoundingRect(block);
        lines += block.layout()->boundingRect().height();
        if (block == last)
            break;
    }
    if (lines == 0)
        return 0;
    // The field scrolls unless a pixel is to spare beyond the margins above and below.
    return static_cast<int>(std::ceil(lines + 2 * document->documentMargin())) + 2 * field.frameWidth() + 1;
}

// The note's menu keeps its Office 2003 blue in every skin: a blue gutter,
// white-grey items, the chosen one in pale orange.
const QString kMenuLook = QStringLiteral(
    "QMenu { color: #000000; border: 1px solid #002d96; padding: 2px;"
    " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #e3efff, stop:0.12 #87ade4, stop:0.1201 #f6f6f6,"
    " stop:1 #f6f6f6); }"
    "QMenu::item { color: #000000; background: transparent; padding: 4px 24px 4px 28px;"
    " border: 1px solid transparent; }"
    "QMenu::item:selected { color: #000000; background: #ffeec2; border: 1px solid #000080; }"
    "QMenu::item:disabled { color: #8d8d8d; }"
    "QMenu::separator { height: 1px; margin: 3px 4px 3px 30px; background: #6a8ccb; }");

}  // namespace

DesktopNote::DesktopNote(const NoteContext &context, QWidget *parent)
    // Borderless, and kept beneath ordinary windows (_NET_WM_STATE_BELOW on X11);
    // the taskbar and workspace hints follow in showEvent.
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint),
      picture{new QLabel(this)},
      panel{new NotePanel(context.compositing, this)},
      textEdit{new QPlainTextEdit(panel)},
      topWebPanel{new QWidget(this)},
      bottomWebPanel{new QWidget(this)},
      bottomWebHolder{new QWidget(bottomWebPanel)},
      menu{new QMenu(this)},
      m_context{context},
      m_config{context.programFolder},
      m_noteText{m_config.noteTextFile()},
      m_textColour{kDesignTextColour}
{
    setObjectName(QStringLiteral("TodayForm"));
    setWindowTitle(QStringLiteral("今日桌面"));
    // With a compositor the background is truly see-through and the panel
    // partly so; without one the mask alone cuts the note out.
    if (m_context.compositing)
        setAttribute(Qt::WA_TranslucentBackground);

    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(8, 8, 128, 128);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panel->setGeometry(121, 82, 361, 179);
    textEdit->setObjectName(QStringLiteral("Memo1"));
    textEdit->setGeometry(9, 20, 342, 149);
    textEdit->setFrameShape(QFrame::NoFrame);
    textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit->setPlaceholderText(QStringLiteral("直接在这里编辑记事"));
    textEdit->setPlainText(BuiltInText());
    // Its right-click goes on to the note's own menu.
    textEdit->setContextMenuPolicy(Qt::NoContextMenu);
    textEdit->installEventFilter(this);
    m_textFont.setFamily(QStringLiteral("黑体"));
    m_textFont.setPointSize(12);
    applyTextFont();

    topWebPanel->setObjectName(QStringLiteral("Panel2"));
    topWebPanel->setGeometry(121, 35, 360, 30);
    bottomWebPanel->setObjectName(QStringLiteral("Panel3"));
    bottomWebHolder->setObjectName(QStringLiteral("sPanel1"));
    bottomWebHolder->setGeometry(16, 0, 466, 59);
    buildMenu();

    const tockly::WindowPlace place = tockly::ReadWindowPlace(m_context.windowPlaceFile);
    m_placeRead = QPoint(place.left, place.top);
    setGeometry(place.left, place.top, place.width, place.height);
    if (place.state == tockly::WindowPlace::kMaximised)
        setWindowState(Qt::WindowMaximized);
    else if (place.state == 1)
        setWindowState(Qt::WindowMinimized);
    updateSurface();
}

DesktopNote::~DesktopNote()
{
    const Qt::WindowStates states = windowState();
    const int state = states.testFlag(Qt::WindowMaximized)   ? tockly::WindowPlace::kMaximised
                      : states.testFlag(Qt::WindowMinimized) ? 1
                                                             : 0;
    // A place the window system did not report would be made up (0,0 under Wayland).
    const QPoint place = m_context.placesReported ? pos() : m_placeRead;
    try {
        tockly::WriteWindowPlace(m_context.windowPlaceFile, {place.x(), place.y(), width(), height(), state});
    } catch (const std::exception &error) {
        // The program is ending: nobody is left to answer a message box.
        qWarning("%s", error.what());
    }
}

void DesktopNote::buildMenu()
{
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->setStyleSheet(kMenuLook);
    QAction *fontItem = menu->addAction(QStringLiteral("文字设置"));
    fontItem->setObjectName(QStringLiteral("N1"));
    connect(fontItem, &QAction::triggered, this, &DesktopNote::onFontSettings);
    menu->addSeparator()->setObjectName(QStringLiteral("N19"));

    QActionGroup *modes = addChoices(menu->addMenu(QString()), QStringLiteral("post1"), QStringLiteral("显示模式"));
    QActionGroup *colours = addChoices(menu->addMenu(QString()), QStringLiteral("N6"), QStringLiteral("背景颜色"));
    QActionGroup *pictures = addChoices(menu->addMenu(QString()), QStringLiteral("N14"), QStringLiteral("皮肤选择"));
    const auto addChoice = [](QActionGroup *group, std::string_view objectName, std::string_view caption) {
        QAction *item = group->addAction(FromUtf8(caption));
        item->setObjectName(FromUtf8(objectName));
        item->setCheckable(true);
        qobject_cast<QMenu *>(group->parent())->addAction(item);
        return item;
    };
    for (const NoteMode &mode : kNoteModes) {
        QAction *item = addChoice(modes, mode.objectName, mode.caption);
        connect(item, &QAction::triggered, this,
                mode.number == kSeeThrough ? &DesktopNote::onSeeThrough : &DesktopNote::onPainted);
    }
    for (const NoteColour &colour : kNoteColours)
        connect(addChoice(colours, colour.objectName, colour.caption), &QAction::triggered, this,
                [this, number = colour.number] { onColourChosen(number); });
    for (const NotePicture &row : kNotePictures)
        connect(addChoice(pictures, row.objectName, row.caption), &QAction::triggered, this,
                [this, number = row.number] { onPictureChosen(number); });

    menu->addSeparator()->setObjectName(QStringLiteral("N4"));
    QAction *closeItem = menu->addAction(QStringLiteral("关闭显示"));
    closeItem->setObjectName(QStringLiteral("N2"));
    connect(closeItem, &QAction::triggered, this, &QWidget::close);

    // Checked as the note is first made: see-through, blue, the fox.
    for (const char *checked : {"N3", "N7", "N15"})
        menuItem(QString::fromLatin1(checked))->setChecked(true);
}

QActionGroup *DesktopNote::addChoices(QMenu *submenu, const QString &objectName, const QString &caption)
{
    submenu->setTitle(caption);
    submenu->menuAction()->setObjectName(objectName);
    // Its items exclude each other; the group lives with the submenu.
    return new QActionGroup(submenu);
}

QAction *DesktopNote::menuItem(const QString &objectName) const
{
    return menu->findChild<QAction *>(objectName);
}

void DesktopNote::guard(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        platform::MessageBox::ShowError(this, QString::fromUtf8(error.what()));
    }
}

void DesktopNote::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window the window system shows again (after a minimise) is no new showing.
    if (event->spontaneous())
        return;
    platform::MarkForDesktopLayer(this);
    applySettings();
    keepOnScreen();
}

// A place kept from a larger screen, or the first place (750 pixels from the
// left) on a small or scaled one, would leave the note off the screen: it is
// moved onto the screen it is nearest to, and a note taller than that screen
// is cut to its height (its bottom strip stays at its foot).
void DesktopNote::keepOnScreen()
{
    if (isMaximized())
        return;
    const QScreen *nearest = QGuiApplication::screenAt(geometry().center());
    const QRect available = (nearest != nullptr ? nearest : screen())->availableGeometry();
    const int frameHeight = frameGeometry().height() - height();
    if (frameGeometry().height() > available.height())
        resize(width(), available.height() - frameHeight);
    QRect place = frameGeometry();
    place.moveRight(std::min(place.right(), available.right()));
    place.moveBottom(std::min(place.bottom(), available.bottom()));
    place.moveLeft(std::max(place.left(), available.left()));
    place.moveTop(std::max(place.top(), available.top()));
    if (place.topLeft() != frameGeometry().topLeft())
        move(place.topLeft());
}

void DesktopNote::applySettings()
{
    bool textStepReached = false;
    guard([this, &textStepReached] {
        // 1. The look of section Today; a value that is no number stops here.
        const NoteLook look = ReadNoteLook(m_config);
        // 2. A picture that cannot be read is reported, and the showing goes
        // on: the note's text must still load.
        if (RowByNumber(kNotePictures, look.picture) != nullptr)
            guard([this, &look] { showPicture(look.picture); });
        // 3.
        m_colourNumber = look.colour;
        paintColour(look.colour);
        // 4. "透明" hides the background whatever colour step 3 chose.
        if (const NoteMode *row = RowByNumber(kNoteModes, look.mode)) {
            menuItem(FromUtf8(row->objectName))->setChecked(true);
            m_seeThroughChosen = look.mode == kSeeThrough;
            if (m_seeThroughChosen)
                m_background.reset();
        }
        updateSurface();
        // 5. The desktop layer: the window flags and showEvent's hints.
        // 6.
        textStepReached = true;
        loadText();
        // 7.
        const NoteType type = ReadNoteType(m_config);
        ApplyStyleNames(m_textFont, QString::fromStdString(type.style));
        applyTextFont();
        // 8. Each value only when set; one that is no number stops the showing
        // there, after what comes before it.
        if (type.colour)
            m_textColour = ColourOfNumber(*type.colour);
        if (!type.family.empty())
            m_textFont.setFamily(QString::fromStdString(type.family));
        applyTextFont();
        if (type.windowHeight)
            resize(width(), *type.windowHeight);
        if (type.panelHeight)
            panel->resize(panel->width(), *type.panelHeight);
        if (type.textHeight)
            textEdit->resize(textEdit->width(), *type.textHeight);
        if (type.pointSize) {
            m_textFont.setPointSize(*type.pointSize);
            applyTextFont();
        }
        if (!type.unreadable.empty())
            throw tockly::ConversionError(type.unreadable);
        // 9.
        fitToText();
    });
    // A showing stopped before its text still loads it: typing into a note
    // that is never saved would be lost without a word.
    if (!textStepReached)
        loadText();
}

void DesktopNote::showPicture(int number)
{
    const NotePicture &row = *RowByNumber(kNotePictures, number);
    const std::filesystem::path file = m_context.programFolder / row.file;
    QImage image;
    if (!image.load(QString::fromStdString(file.string())))
        throw tockly::ConfigError("cannot read the picture " + file.string());
    m_pictureImage = image;
    m_pictureNumber = number;
    picture->setPixmap(QPixmap::fromImage(image));
    menuItem(FromUtf8(row.objectName))->setChecked(true);
    updateSurface();
}

void DesktopNote::paintColour(int number)
{
    if (const NoteColour *row = RowByNumber(kNoteColours, number)) {
        m_background = QColor::fromRgb(row->rgb);
        menuItem(FromUtf8(row->objectName))->setChecked(true);
    }
}

void DesktopNote::loadText()
{
    const std::filesystem::path &file = m_noteText.file();
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) {
        // Nothing stored yet: what the text field holds may be saved.
        m_textLoaded = true;
        textEdit->setReadOnly(false);
        return;
    }
    try {
        QString text = QString::fromStdString(m_noteText.read());
        textEdit->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_textLoaded = true;
        textEdit->setReadOnly(false);
    } catch (const std::exception &failure) {
        // The text stays unsaved (m_textLoaded), so nothing may be typed that would be lost.
        textEdit->setReadOnly(true);
        platform::MessageBox::ShowError(this, QString::fromUtf8(failure.what()) + kTextNotKept);
    }
}

void DesktopNote::applyTextFont()
{
    textEdit->setFont(m_textFont);
    QPalette colours = textEdit->palette();
    colours.setColor(QPalette::Text, m_textColour);
    colours.setColor(QPalette::Base, kTextBackground);
    textEdit->setPalette(colours);
}

void DesktopNote::fitToText()
{
    applyHeights(FitHeights(LineCount(textEdit->toPlainText()), m_textFont.pointSize(), TextHeightNeeded(*textEdit)));
}

void DesktopNote::applyHeights(const NoteHeights &heights)
{
    resize(width(), heights.window);
    panel->resize(panel->width(), heights.panel);
    textEdit->resize(textEdit->width(), heights.text);
    updateSurface();
}

NoteHeights DesktopNote::heights() const
{
    return {textEdit->height(), panel->height(), height()};
}

void DesktopNote::save()
{
    if (m_textLoaded)
        m_noteText.write(textEdit->toPlainText().toStdString());
    WriteNoteHeights(m_config, heights());
}

void DesktopNote::applyFontChoice(const QFont &font, const QColor &colour)
{
    m_textFont = font;
    m_textColour = colour;
    applyTextFont();
    WriteNoteFont(m_config, {.style = StyleNames(font).toStdString(),
        .colour = NumberOfColour(colour),
        .family = font.family().toStdString(),
        .pointSize = font.pointSize()});
    fitToText();
}

bool DesktopNote::isSeeThrough() const
{
    return m_seeThroughChosen && !m_background;
}

QColor DesktopNote::backgroundColour() const
{
    return m_background.value_or(palette().color(QPalette::Button));
}

void DesktopNote::updateSurface()
{
    if (isSeeThrough()) {
        // Without a compositor a half-transparent pixel would show black.
        const int minimumAlpha = m_context.compositing ? 1 : 128;
        QRegion surface = VisiblePixels(m_pictureImage, minimumAlpha).translated(picture->pos()) & picture->geometry();
        surface += QRegion(panel->outline().toFillPolygon().toPolygon()).translated(panel->pos());
        // The web panels show their pages in every mode.
        surface += topWebPanel->geometry();
        surface += bottomWebHolder->geometry().translated(bottomWebPanel->pos());
        setMask(surface);
    } else {
        clearMask();
    }
    update();
}

void DesktopNote::onFontSettings()
{
    guard([this] {
        if (const auto choice = NoteFontDialog::choose(m_textFont, m_textColour, this))
            applyFontChoice(choice->font, choice->colour);
    });
}

void DesktopNote::onSeeThrough()
{
    // Takes effect at the next showing.
    guard([this] { WriteNoteLook(m_config, NoteLookPart::Mode, kSeeThrough); });
}

void DesktopNote::onPainted()
{
    guard([this] {
        WriteNoteLook(m_config, NoteLookPart::Mode, kPainted);
        m_seeThroughChosen = false;
        paintColour(m_colourNumber);
        updateSurface();
    });
}

void DesktopNote::onColourChosen(int number)
{
    guard([this, number] {
        paintColour(number);
        m_colourNumber = number;
        updateSurface();
        WriteNoteLook(m_config, NoteLookPart::Colour, number);
    });
}

void DesktopNote::onPictureChosen(int number)
{
    guard([this, number] {
        try {
            showPicture(number);
        } catch (const tockly::ConfigError &) {
            // The menu has checked the item already: back to the picture shown.
            if (const NotePicture *shown = RowByNumber(kNotePictures, m_pictureNumber))
                menuItem(FromUtf8(shown->objectName))->setChecked(true);
            throw;
        }
        WriteNoteLook(m_config, NoteLookPart::Picture, number);
    });
}

void DesktopNote::closeEvent(QCloseEvent *event)
{
    bool saved = false;
    guard([this, &saved] {
        save();
        saved = true;
    });
    // A note that could not be saved stays open, with its text.
    if (saved)
        event->accept();
    else
        event->ignore();
}

void DesktopNote::paintEvent(QPaintEvent *)
{
    if (!isSeeThrough())
        QPainter(this).fillRect(rect(), backgroundColour());
}

void DesktopNote::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    bottomWebPanel->setGeometry(0, height() - kBottomWebPanelHeight, width(), kBottomWebPanelHeight);
    // The bottom web panel moved with the edge.
    updateSurface();
}

void DesktopNote::contextMenuEvent(QContextMenuEvent *event)
{
    menu->exec(event->globalPos());
}

void DesktopNote::mousePressEvent(QMouseEvent *event)
{
    // The note's own surface and its picture drag it; the panel, the text
    // field and the web panels do not.
    const QWidget *under = childAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || (under != nullptr && under != picture)) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The window manager moves the window; without one the note moves itself.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove())
        return;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void DesktopNote::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *m_dragOffset);
}

void DesktopNote::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragOffset.reset();
    QWidget::mouseReleaseEvent(event);
}

bool DesktopNote::eventFilter(QObject *watched, QEvent *event)
{
    // Sized before the key takes effect, so a new line shows one key later.
    if (watched == textEdit && event->type() == QEvent::KeyPress)
        fitToText();
    return QWidget::eventFilter(watched, event);
}
