#pragma once

// The desktop note "今日桌面": a borderless window on the desktop layer with
// a picture, a rounded panel holding the note's text field, and room for two
// web panels. Its text goes to Config/Today.txt, its font and heights to the
// font settings file, its look to section Today of the main settings file
// (NoteSettings.h reads and writes these), its place to the window-place file. Showing it applies all of these again;
// closing it (its own "关闭显示" or any close) saves the text and heights and
// hides it.

#include <functional>
#include <optional>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "config/ConfigFiles.h"
#include "config/NoteText.h"
#include "note/NoteContext.h"
#include "note/NoteHeights.h"

class NotePanel;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPlainTextEdit;

class DesktopNote final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopNote)

public:
    // Reads the window place; the rest is read at each showing.
    explicit DesktopNote(const NoteContext &context, QWidget *parent = nullptr);
    // Writes the window place; where the window system reports no places, the
    // place read at start.
    ~DesktopNote() override;

    // The show sequence, run by every showing: look, picture, text, font and
    // heights from the settings files. A value that is not a number stops it
    // at its step, with the error shown once; the text is loaded all the same.
    void applySettings();
    // Saves the text to Config/Today.txt, then the heights to section Height.
    // The text is left unsaved while the stored note has not been loaded (a
    // file that failed to load, or a showing stopped before the load), so
    // that the built-in text never replaces it. Throws tockly::ConfigError.
    void save();
    // Sizes the note to the lines of its text.
    void fitToText();
    // "文字设置" once confirmed: the text gets the font and colour, which are
    // written to section Title, and the note is sized to its text. Throws
    // tockly::ConfigError.
    void applyFontChoice(const QFont &font, const QColor &colour);

    // The background shows what lies beneath: "透明" and no colour chosen since.
    bool isSeeThrough() const;
    // The colour painted when the background is not see-through.
    QColor backgroundColour() const;
    note::NoteHeights heights() const;
    // The menu item of a design name ("N9"), or nullptr.
    QAction *menuItem(const QString &objectName) const;

    QLabel *const picture;             // Image1
    NotePanel *const panel;            // AdvSmoothPanel1
    QPlainTextEdit *const textEdit;    // Memo1
    QWidget *const topWebPanel;        // Panel2, for the small web panel
    QWidget *const bottomWebPanel;     // Panel3, docked to the bottom
    QWidget *const bottomWebHolder;    // sPanel1 inside Panel3
    QMenu *const menu;                 // PopupMenu1

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Moves the note onto the screen when its place lies (partly) off it.
    void keepOnScreen();
    void buildMenu();
    QActionGroup *addChoices(QMenu *submenu, const QString &objectName, const QString &caption);
    void guard(const std::function<void()> &handler);

    void onFontSettings();
    void onSeeThrough();
    void onPainted();
    void onColourChosen(int number);
    void onPictureChosen(int number);

    // Loads picture `number` (1..5) and checks its item. Throws tockly::ConfigError.
    void showPicture(int number);
    // Paints colour `number` (1..7) and checks its item; another number changes nothing.
    void paintColour(int number);
    // The stored note into the text field. One that cannot be read is reported
    // and leaves the field read-only: what was typed there could not be kept.
    void loadText();
    void applyTextFont();
    void applyHeights(const note::NoteHeights &heights);
    // The window mask of the see-through note: the picture's visible pixels,
    // the panel and the two web panels. Outside it, clicks reach the windows
    // beneath.
    void updateSurface();

    const NoteContext m_context;
    const tockly::ConfigFiles m_config;
    tockly::NoteText m_noteText;
    QImage m_pictureImage;
    QFont m_textFont;
    QColor m_textColour;
    // "透明" is the mode: the background, while no colour is chosen, is invisible.
    bool m_seeThroughChosen{true};
    std::optional<QColor> m_background;  // nothing: the key colour
    int m_colourNumber{1};               // the colour "不透明" paints
    int m_pictureNumber{0};              // the picture shown; 0 for none yet
    // The text field holds the stored note (or there is none yet): saving it loses nothing.
    bool m_textLoaded{false};
    std::optional<QPoint> m_dragOffset;  // a drag the window manager does not move
    QPoint m_placeRead;                  // the place the window-place file gave
};
