#!/usr/bin/env python3
"""Remakes the six skins resources/Skin/*.qss from their colour tables.

Every skin styles the same controls with the same rules (one template below),
so that each one is complete: windows and dialogs, panels, labels and links,
tabs, grids and their headers, buttons, edits, combo boxes, date and time
edits, radio buttons and check boxes, group boxes, menus, the status bar,
scroll bars and tool tips. A skin then adds what gives it its character
(EXTRA). The skins come after the program's standard look and keep its sizes:
they change colours, borders and corners, never heights or margins.

    ./scripts/make-skins.py          # writes resources/Skin/<name>.qss
"""

from pathlib import Path
from string import Template


def vgrad(*stops):
    """A vertical gradient from (position, colour) pairs, or from colours spread evenly."""
    if isinstance(stops[0], str):
        last = len(stops) - 1
        stops = [(i / last, colour) for i, colour in enumerate(stops)]
    body = ", ".join(f"stop:{position:g} {colour}" for position, colour in stops)
    return f"qlineargradient(x1:0, y1:0, x2:0, y2:1, {body})"


def gloss(top_light, top_dark, bottom_dark, bottom_light):
    """Glass: a bright upper half over a darker lower half with a hard edge between."""
    return vgrad((0, top_light), (0.49, top_dark), (0.5, bottom_dark), (1, bottom_light))


TEMPLATE = Template("""\
/* $title: $spirit
   Made by scripts/make-skins.py from its colour table; edit there. */

/* Windows and dialogs */
QWidget#MainForm {
    background: $window;
}
QDialog {
    background: $dialog;
    color: $text;
}
QLabel, QRadioButton, QCheckBox {
    color: $text;
    background: transparent;
}
QWidget#MainForm > QLabel {
    color: $windowText;
}
QLabel[look="link"] {
    color: $link;
}
QWidget#MainForm > QLabel[look="link"] {
    color: $windowLink;
}
QLabel[look="description"] {
    color: $descriptionText;
}
QFrame[look="panel"] {
    background: $panel;
    border: 1px solid $panelBorder;
    border-radius: $panelRadius;
}
QToolTip {
    color: $menuText;
    background: $menu;
    border: 1px solid $menuBorder;
    padding: 2px;
}

/* Pages */
QTabWidget::pane {
    background: $pane;
    border: 1px solid $paneBorder;
    border-radius: 2px;
}
QTabBar::tab {
    color: $tabText;
    background: $tab;
    border: 1px solid $tabBorder;
    border-radius: $tabRadius;
}
QTabBar::tab:hover:!selected {
    color: $tabHoverText;
    background: $tabHover;
}
QTabBar::tab:selected {
    color: $tabSelectedText;
    background: $tabSelected;
    border-color: $tabSelectedBorder;
}

/* Grids */
QTableView {
    color: $gridText;
    background: $grid;
    alternate-background-color: $gridAlternate;
    gridline-color: $gridLines;
    border: 1px solid $gridBorder;
    selection-color: $selectionText;
    selection-background-color: $selection;
}
QHeaderView {
    background: $header;
}
QHeaderView::section {
    color: $headerText;
    background: $header;
    border: none;
    border-right: 1px solid $headerLines;
    border-bottom: 1px solid $headerLines;
    padding: 0 4px;
}
QTableCornerButton::section {
    background: $header;
    border: none;
}

/* Buttons */
QPushButton {
    color: $buttonText;
    background: $button;
    border: 1px solid $buttonBorder;
    border-radius: $buttonRadius;
    padding: 0 2px;
}
QPushButton:hover {
    color: $buttonHoverText;
    background: $buttonHover;
    border-color: $buttonHoverBorder;
}
QPushButton:pressed {
    color: $buttonHoverText;
    background: $buttonPressed;
    border-color: $buttonHoverBorder;
}
QPushButton:disabled {
    color: $disabledText;
    background: $buttonDisabled;
    border-color: $buttonDisabledBorder;
}
/* Buttons laid out in dialogs keep a usual size (the window's own, placed by
   hand, keep theirs): 64 pixels wide at least. */
QDialog QPushButton {
    min-width: 50px;
    min-height: 21px;
    padding: 0 6px;
}
QToolButton {
    color: $buttonText;
    background: $button;
    border: 1px solid $buttonBorder;
    border-radius: 2px;
}

/* Edits */
QLineEdit, QDialog QPlainTextEdit, QAbstractSpinBox, QComboBox {
    color: $editText;
    background: $edit;
    border: 1px solid $editBorder;
    border-radius: $editRadius;
    selection-color: $selectionText;
    selection-background-color: $selection;
}
QLineEdit, QAbstractSpinBox, QComboBox {
    padding: 0 3px;
}
QLineEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled {
    color: $disabledText;
    background: $editDisabled;
}
QComboBox::drop-down, QDateEdit::drop-down {
    width: 16px;
    background: $dropDown;
    border: none;
    border-left: 1px solid $editBorder;
}
QComboBox::down-arrow, QDateEdit::down-arrow, QAbstractSpinBox::down-arrow {
    image: url(:/settings/ArrowDown$arrows.png);
}
QAbstractSpinBox::up-arrow {
    image: url(:/settings/ArrowUp$arrows.png);
}
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button {
    width: 14px;
    background: $dropDown;
    border: none;
    border-left: 1px solid $editBorder;
}
QComboBox QAbstractItemView {
    color: $menuText;
    background: $menu;
    border: 1px solid $menuBorder;
    selection-color: $menuSelectedText;
    selection-background-color: $menuSelected;
    outline: none;
}

/* Radio buttons and check boxes; the program carries the check mark. */
QRadioButton, QCheckBox {
    spacing: 5px;
}
QRadioButton::indicator, QCheckBox::indicator {
    width: 12px;
    height: 12px;
    background: $edit;
    border: 1px solid $editBorder;
}
QRadioButton::indicator {
    border-radius: 7px;
}
QCheckBox::indicator {
    border-radius: 2px;
}
QRadioButton::indicator:hover, QCheckBox::indicator:hover {
    border-color: $editFocusBorder;
}
QRadioButton::indicator:checked {
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
        stop:0 $mark, stop:0.5 $mark, stop:0.6 $edit, stop:1 $edit);
    border-color: $mark;
}
QCheckBox::indicator:checked {
    background: $mark;
    border-color: $mark;
    image: url(:/settings/CheckMark.png);
}
QRadioButton:disabled, QCheckBox:disabled {
    color: $disabledText;
}

/* Group boxes */
QGroupBox {
    color: $groupText;
    background: $group;
    border: 1px solid $groupBorder;
    border-radius: $panelRadius;
}
QGroupBox::title {
    color: $groupText;
}

/* Menus */
QMenu {
    color: $menuText;
    background: $menu;
    border: 1px solid $menuBorder;
    padding: 3px;
}
QMenu::item {
    padding: 4px 24px 4px 20px;
    border: 1px solid transparent;
    border-radius: 2px;
}
QMenu::item:selected {
    color: $menuSelectedText;
    background: $menuSelected;
    border-color: $menuSelectedBorder;
}
QMenu::separator {
    height: 1px;
    margin: 3px 6px;
    background: $menuBorder;
}

/* Status bar */
QStatusBar {
    color: $statusText;
    background: $status;
    border-top: 1px solid $statusBorder;
}
QStatusBar::item {
    border: none;
}
QStatusBar QLabel {
    color: $statusText;
    border: none;
    border-right: 1px solid $statusBorder;
    padding: 0 4px;
}

/* Scroll bars */
QScrollBar:vertical, QScrollBar:horizontal {
    background: $scrollTrack;
    border: none;
}
QScrollBar:vertical {
    width: 12px;
}
QScrollBar:horizontal {
    height: 12px;
}
QScrollBar::handle {
    background: $scrollHandle;
    border: 1px solid $scrollHandleBorder;
    border-radius: 4px;
    min-height: 20px;
    min-width: 20px;
    margin: 1px;
}
QScrollBar::add-line, QScrollBar::sub-line {
    width: 0;
    height: 0;
}
QScrollBar::add-page, QScrollBar::sub-page {
    background: none;
}

/* The calendar of the date edits */
QCalendarWidget QWidget#qt_calendar_navigationbar {
    background: $header;
}
QCalendarWidget QToolButton {
    color: $headerText;
    background: transparent;
    border: none;
}
/* Its grid is sized for its seven rows without a border: one, or the focus
   ring, would cut the last week off. */
QCalendarWidget QTableView, QCalendarWidget QTableView:focus {
    border: none;
}

/* The keyboard's focus: a ring that stands out from what lies around the
   control, the page or dialog, or the window's own background. */
QPushButton:focus, QLineEdit:focus, QDialog QPlainTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus,
QTableView:focus {
    border: 2px solid $focus;
}
QRadioButton, QCheckBox {
    border: 1px solid transparent;
    border-radius: 2px;
}
QRadioButton:focus, QCheckBox:focus {
    border-color: $focus;
}
QWidget#MainForm > QPushButton:focus, QTabBar::tab:focus {
    border: 2px solid $windowFocus;
}
$extra""")

SKINS = {
    "air": dict(
        arrows="Dark",
        mark="#2f86d0",
        title="天空 (air)",
        spirit="a clear sky: white clouds over light blue, deep blue text.",
        window=vgrad("#eaf6ff", "#cde7fb", "#b3daf7"),
        dialog=vgrad("#f6fbff", "#ddeefb"),
        text="#1d3b57", windowText="#1d3b57", link="#0b5cad", windowLink="#0b5cad", descriptionText="#25486b",
        panel=vgrad("#ffffff", "#eef7fe"), panelBorder="#9cc6e8", panelRadius="4px",
        pane="#f7fbff", paneBorder="#8fbbe0",
        tab=vgrad("#ffffff", "#d9ecfb"), tabText="#1d3b57", tabBorder="#8fbbe0", tabRadius="3px",
        tabHover=vgrad("#ffffff", "#e8f4fd"), tabHoverText="#0b5cad",
        tabSelected=vgrad("#bfe3ff", "#7fc0f0"), tabSelectedText="#0a2f55", tabSelectedBorder="#3d8fd1",
        grid="#ffffff", gridAlternate="#f2f8fe", gridText="#1d3b57", gridLines="#dcebf7", gridBorder="#9cc6e8",
        selection="#1d79c0", selectionText="#ffffff",
        header=vgrad("#fbfdff", "#d9ebf9"), headerText="#1d3b57", headerLines="#b4d3ec",
        button=vgrad("#ffffff", "#e3f1fc", "#cce4f7"), buttonText="#143a5e", buttonBorder="#7eb2dc",
        buttonRadius="3px", buttonHover=vgrad("#f3faff", "#c9e6fc"), buttonHoverText="#0a2f55",
        buttonHoverBorder="#3d8fd1", buttonPressed=vgrad("#a9d3f3", "#d3eafb"),
        buttonDisabled="#eef4f9", buttonDisabledBorder="#c4d8e8", disabledText="#9aaec0",
        edit="#ffffff", editText="#1d3b57", editBorder="#9cc6e8", editRadius="2px", editFocusBorder="#3d8fd1",
        focus="#0b5cad", windowFocus="#0b4f96",
        editDisabled="#f1f6fa", dropDown=vgrad("#ffffff", "#d9ecfb"),
        group=vgrad("#ffffff", "#f1f8fe"), groupBorder="#9cc6e8", groupText="#1d5a8f",
        menu="#fbfdff", menuText="#1d3b57", menuBorder="#8fbbe0",
        menuSelected=vgrad("#e4f3ff", "#c2e2fb"), menuSelectedText="#0a2f55", menuSelectedBorder="#7eb2dc",
        status=vgrad("#d6ebfb", "#b9dbf5"), statusText="#1d3b57", statusBorder="#8fbbe0",
        scrollTrack="#eef6fd", scrollHandle=vgrad("#d6ebfb", "#a9d1f1"), scrollHandleBorder="#86b6df",
        extra="",
    ),
    "beijing": dict(
        arrows="Dark",
        mark="#c0211b",
        title="北京 (beijing)",
        spirit="palace red and imperial gold, lanterns over cream paper.",
        window=vgrad("#b3201d", "#8e1410", "#6e0c09"),
        dialog=vgrad("#fff9ea", "#f7e8c4"),
        text="#4a1a0c", windowText="#ffe2a0", link="#1d4f9a", windowLink="#ffd664", descriptionText="#5a2410",
        panel=vgrad("#fffaf0", "#fbedcf"), panelBorder="#d4a23c", panelRadius="4px",
        pane="#fff8e8", paneBorder="#c9962e",
        tab=vgrad("#fff3c8", "#f3d27a", "#e0b447"), tabText="#7a1410", tabBorder="#b8862a", tabRadius="4px",
        tabHover=vgrad("#fff9e0", "#f7df98"), tabHoverText="#a3160f",
        tabSelected=vgrad("#c12017", "#c0211b", "#98120e"), tabSelectedText="#ffe08a",
        tabSelectedBorder="#f0c24e",
        grid="#fffdf6", gridAlternate="#fdf3dc", gridText="#4a1a0c", gridLines="#efdcae", gridBorder="#d4a23c",
        selection="#c62828", selectionText="#fff2c4",
        header=vgrad("#fbe6a2", "#e9c266"), headerText="#7a1410", headerLines="#c99a3a",
        button=vgrad("#c6251a", "#c2231c", "#9c140f"), buttonText="#ffe6a3", buttonBorder="#7e0f0b",
        buttonRadius="3px", buttonHover=vgrad("#d81e10", "#d02c23", "#ab1a13"), buttonHoverText="#fff3cf",
        buttonHoverBorder="#f0c24e", buttonPressed=vgrad("#8e120d", "#b51e17"),
        buttonDisabled="#e7cfc6", buttonDisabledBorder="#c9a79c", disabledText="#a78a80",
        edit="#fffdf7", editText="#4a1a0c", editBorder="#cf9f45", editRadius="2px", editFocusBorder="#c0211b",
        focus="#a3160f", windowFocus="#ffd664",
        editDisabled="#f6ecd9", dropDown=vgrad("#fbe6a2", "#e9c266"),
        group=vgrad("#fffaf0", "#fcf0d4"), groupBorder="#d4a23c", groupText="#a3160f",
        menu="#fff8e6", menuText="#4a1a0c", menuBorder="#c9962e",
        menuSelected=vgrad("#c52c23", "#a9170f"), menuSelectedText="#ffe8a8", menuSelectedBorder="#7e0f0b",
        status=vgrad("#8e1410", "#5e0906"), statusText="#ffd98a", statusBorder="#c9962e",
        scrollTrack="#fbf0d6", scrollHandle=vgrad("#f3d27a", "#dcad45"), scrollHandleBorder="#b8862a",
        extra="""\
/* Gold trims the palace red. */
QWidget#MainForm > QPushButton {
    border-color: #f0c24e;
}
QHeaderView::section {
    font-weight: bold;
}
""",
    ),
    "UnderWater": dict(
        arrows="Dark",
        mark="#167f98",
        title="海水 (UnderWater)",
        spirit="sea water: deep teal light falling into clear aqua.",
        window=vgrad("#2a798a", "#167893", "#0b4d66"),
        dialog=vgrad("#e9fafb", "#c5ecf0"),
        text="#0c3a48", windowText="#e3fbff", link="#0a4c8a", windowLink="#e6fbff", descriptionText="#0f4656",
        panel=vgrad("#f4fdfd", "#d6f2f5"), panelBorder="#5dbccc", panelRadius="6px",
        pane="#effafb", paneBorder="#3e9fb3",
        tab=vgrad("#d8f6f9", "#9fdfe8"), tabText="#0c3a48", tabBorder="#3e9fb3", tabRadius="5px",
        tabHover=vgrad("#ecfcfd", "#bdeaf0"), tabHoverText="#06566b",
        tabSelected=vgrad("#1b7f8d", "#197f94", "#137d96"), tabSelectedText="#ffffff",
        tabSelectedBorder="#0b5f76",
        grid="#fbffff", gridAlternate="#eaf8fa", gridText="#0c3a48", gridLines="#cdebef", gridBorder="#5dbccc",
        selection="#197e94", selectionText="#ffffff",
        header=vgrad("#e3f8fa", "#a9e0e8"), headerText="#0a4455", headerLines="#7cc8d4",
        button=vgrad("#1d808f", "#217f91", "#177f98"), buttonText="#ffffff", buttonBorder="#0f6a81",
        buttonRadius="5px", buttonHover=vgrad("#157f8e", "#257f8f", "#1a7f95"), buttonHoverText="#ffffff",
        buttonHoverBorder="#0b4d66", buttonPressed=vgrad("#157891", "#217f91"),
        buttonDisabled="#cfe6ea", buttonDisabledBorder="#a9ccd3", disabledText="#8aaab1",
        edit="#fbffff", editText="#0c3a48", editBorder="#6cc2d0", editRadius="4px", editFocusBorder="#167893",
        focus="#0b5f76", windowFocus="#ffe97a",
        editDisabled="#e6f2f4", dropDown=vgrad("#d8f6f9", "#9fdfe8"),
        group=vgrad("#f7feff", "#e0f5f8"), groupBorder="#5dbccc", groupText="#0b5f76",
        menu="#f1fbfc", menuText="#0c3a48", menuBorder="#3e9fb3",
        menuSelected=vgrad("#217f8f", "#197e94"), menuSelectedText="#ffffff", menuSelectedBorder="#0f6a81",
        status=vgrad("#0e5d78", "#083f53"), statusText="#c9f4fb", statusBorder="#2c8fa8",
        scrollTrack="#e2f5f7", scrollHandle=vgrad("#7fd3e0", "#3eaec3"), scrollHandleBorder="#1f8ca4",
        extra="",
    ),
    "Vista": dict(
        arrows="Dark",
        mark="#2c7bd1",
        title="Vista",
        spirit="glass: a smoky blue-black frame with glossy controls over white.",
        window=vgrad((0, "#4a627b"), (0.45, "#2f4a66"), (0.55, "#223a55"), (1, "#162a40")),
        dialog=vgrad("#ffffff", "#eef2f7"),
        text="#1e1e1e", windowText="#ffffff", link="#0b56b0", windowLink="#bfe3ff", descriptionText="#202020",
        panel=vgrad("#ffffff", "#f2f5f9"), panelBorder="#8a9bb0", panelRadius="3px",
        pane="#ffffff", paneBorder="#6f829a",
        tab=gloss("#f7f7f7", "#e6e6e6", "#d6d6d6", "#c9c9c9"), tabText="#1e1e1e", tabBorder="#6b6b6b",
        tabRadius="3px",
        tabHover=gloss("#eaf6fd", "#d9f0fc", "#bee6fd", "#a7d9f5"), tabHoverText="#0b2a4a",
        tabSelected=gloss("#e5f4fc", "#c4e5f6", "#98d1ef", "#68b3db"), tabSelectedText="#0b2a4a",
        tabSelectedBorder="#2c628b",
        grid="#ffffff", gridAlternate="#f5f8fb", gridText="#1e1e1e", gridLines="#e3e8ee", gridBorder="#8a9bb0",
        selection="#0071e3", selectionText="#ffffff",
        header=gloss("#ffffff", "#f5f7fa", "#e9edf2", "#dde3ea"), headerText="#1e3d5c", headerLines="#c5cfdb",
        button=gloss("#f2f2f2", "#ebebeb", "#dddddd", "#cfcfcf"), buttonText="#1e1e1e", buttonBorder="#707070",
        buttonRadius="3px", buttonHover=gloss("#eaf6fd", "#d9f0fc", "#bee6fd", "#a7d9f5"),
        buttonHoverText="#0b2a4a", buttonHoverBorder="#3c7fb1",
        buttonPressed=gloss("#e5f4fc", "#c4e5f6", "#98d1ef", "#68b3db"),
        buttonDisabled="#f4f4f4", buttonDisabledBorder="#adb2b5", disabledText="#838383",
        edit="#ffffff", editText="#1e1e1e", editBorder="#abadb3", editRadius="2px", editFocusBorder="#3d7bad",
        focus="#1d5fa5", windowFocus="#8fd0ff",
        editDisabled="#f4f4f4", dropDown=gloss("#f2f2f2", "#ebebeb", "#dddddd", "#cfcfcf"),
        group="rgba(255, 255, 255, 0.55)", groupBorder="#a0aec0", groupText="#1e3d5c",
        menu="#f5f6f7", menuText="#1e1e1e", menuBorder="#979797",
        menuSelected=vgrad("#eef6fd", "#d6ebfa"), menuSelectedText="#0b2a4a", menuSelectedBorder="#a8d8f8",
        status=gloss("#4d6a88", "#2f4a66", "#1f3650", "#172a40"), statusText="#f0f6ff", statusBorder="#0e1c2c",
        scrollTrack="#f0f0f0", scrollHandle=gloss("#f5f5f5", "#e8e8e8", "#d9d9d9", "#cdcdcd"),
        scrollHandleBorder="#8e8f8f",
        extra="""\
/* The glass frame's buttons glow blue, dark enough for their white text. */
QWidget#MainForm > QPushButton {
    color: #ffffff;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(255, 255, 255, 0.1),
        stop:0.49 rgba(255, 255, 255, 0.05), stop:0.5 rgba(0, 0, 0, 0.25), stop:1 rgba(40, 100, 170, 0.45));
    border: 1px solid rgba(0, 0, 0, 0.6);
}
QWidget#MainForm > QPushButton:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(150, 200, 255, 0.18),
        stop:0.49 rgba(90, 150, 220, 0.22), stop:0.5 rgba(20, 70, 140, 0.55), stop:1 rgba(40, 110, 190, 0.55));
}
""",
    ),
    "WLM": dict(
        arrows="Dark",
        mark="#2a6cc4",
        title="丝带 (WLM)",
        spirit="the ribbon: soft office blue with warm amber where the pointer rests.",
        window=vgrad("#e3edf9", "#cfdff3", "#bfd4ee"),
        dialog=vgrad("#f4f8fd", "#dde8f6"),
        text="#15428b", windowText="#15428b", link="#1c5fbf", windowLink="#154a99", descriptionText="#1e395b",
        panel=vgrad("#ffffff", "#eaf1fa"), panelBorder="#a3bde3", panelRadius="5px",
        pane=vgrad("#ffffff", "#f3f7fc"), paneBorder="#8db2e3",
        tab=vgrad("#f3f7fc", "#dae6f5"), tabText="#15428b", tabBorder="#a3bde3", tabRadius="6px",
        tabHover=vgrad("#fffbea", "#ffe9a8"), tabHoverText="#15428b",
        tabSelected=vgrad("#fff3c7", "#ffd35e", "#ffc43a"), tabSelectedText="#3b2700",
        tabSelectedBorder="#c2901f",
        grid="#ffffff", gridAlternate="#f4f8fd", gridText="#1e395b", gridLines="#dde7f4", gridBorder="#a3bde3",
        selection=vgrad("#fff0b8", "#ffd86b"), selectionText="#1e395b",
        header=vgrad("#f9fbfe", "#dfe9f6", "#d2e0f2"), headerText="#15428b", headerLines="#b4c9e6",
        button=vgrad("#ffffff", "#e8f0fa", "#d4e2f4"), buttonText="#15428b", buttonBorder="#9ab6de",
        buttonRadius="11px", buttonHover=vgrad("#fffbea", "#ffe9a8", "#ffd86b"), buttonHoverText="#3b2700",
        buttonHoverBorder="#dbae4a", buttonPressed=vgrad("#f8b64c", "#fbd27a"),
        buttonDisabled="#eef2f7", buttonDisabledBorder="#c7d3e3", disabledText="#8d9fb8",
        edit="#ffffff", editText="#1e395b", editBorder="#a3bde3", editRadius="3px", editFocusBorder="#e0a83a",
        focus="#1c5fbf", windowFocus="#15428b",
        editDisabled="#f1f4f8", dropDown=vgrad("#f3f7fc", "#dae6f5"),
        group=vgrad("#fbfdff", "#e9f0f9"), groupBorder="#a3bde3", groupText="#15428b",
        menu="#fafcfe", menuText="#1e395b", menuBorder="#9ab6de",
        menuSelected=vgrad("#fffbea", "#ffe39a"), menuSelectedText="#3b2700", menuSelectedBorder="#e3bd5b",
        status=vgrad("#dde8f6", "#c2d5ee"), statusText="#15428b", statusBorder="#9ab6de",
        scrollTrack="#eef3fa", scrollHandle=vgrad("#f3f7fc", "#cbdcf1"), scrollHandleBorder="#9ab6de",
        extra="",
    ),
    "WMP11": dict(
        arrows="Light",
        mark="#3a8ee6",
        title="黑亮 (WMP11)",
        spirit="glossy black with a blue glow, like a media player at night.",
        window=vgrad("#3a3a3a", "#151515", "#050505"),
        dialog=vgrad("#2c2c2c", "#111111"),
        text="#e6e6e6", windowText="#e6e6e6", link="#6fc3ff", windowLink="#6fc3ff", descriptionText="#d8d8d8",
        panel=vgrad("#2a2a2a", "#161616"), panelBorder="#4a4a4a", panelRadius="4px",
        pane="#1a1a1a", paneBorder="#4a4a4a",
        tab=gloss("#5a5a5a", "#333333", "#1a1a1a", "#0a0a0a"), tabText="#e0e0e0", tabBorder="#000000",
        tabRadius="3px",
        tabHover=gloss("#6a6a6a", "#404040", "#242424", "#141414"), tabHoverText="#ffffff",
        tabSelected=gloss("#0075d8", "#2b78bf", "#135aa3", "#1f77c6"), tabSelectedText="#ffffff",
        tabSelectedBorder="#0b3765",
        grid="#202020", gridAlternate="#272727", gridText="#e6e6e6", gridLines="#333333", gridBorder="#4a4a4a",
        selection="#1f6fbf", selectionText="#ffffff",
        header=gloss("#4a4a4a", "#2d2d2d", "#1b1b1b", "#101010"), headerText="#f0f0f0", headerLines="#000000",
        button=gloss("#5c5c5c", "#363636", "#1c1c1c", "#0e0e0e"), buttonText="#f0f0f0", buttonBorder="#000000",
        buttonRadius="4px", buttonHover=gloss("#0076cb", "#2877c2", "#135aa3", "#1d77c7"),
        buttonHoverText="#ffffff", buttonHoverBorder="#4aa3ff",
        buttonPressed=gloss("#0f4a86", "#135aa3", "#0b3d73", "#1a6cbf"),
        buttonDisabled="#262626", buttonDisabledBorder="#3a3a3a", disabledText="#6f6f6f",
        edit="#121212", editText="#eeeeee", editBorder="#555555", editRadius="3px", editFocusBorder="#4aa3ff",
        focus="#4aa3ff", windowFocus="#4aa3ff",
        editDisabled="#1e1e1e", dropDown=gloss("#4a4a4a", "#2d2d2d", "#1b1b1b", "#101010"),
        group=vgrad("#242424", "#1a1a1a"), groupBorder="#4a4a4a", groupText="#9fd4ff",
        menu="#1c1c1c", menuText="#e6e6e6", menuBorder="#555555",
        menuSelected=gloss("#0d76d0", "#2877c2", "#135aa3", "#1f77c6"), menuSelectedText="#ffffff",
        menuSelectedBorder="#0b3765",
        status=gloss("#3a3a3a", "#1e1e1e", "#0c0c0c", "#000000"), statusText="#cfcfcf", statusBorder="#000000",
        scrollTrack="#151515", scrollHandle=gloss("#5c5c5c", "#3a3a3a", "#262626", "#1a1a1a"),
        scrollHandleBorder="#000000",
        extra="",
    ),
}


def main():
    folder = Path(__file__).resolve().parent.parent / "resources" / "Skin"
    folder.mkdir(parents=True, exist_ok=True)
    for name, colours in SKINS.items():
        (folder / f"{name}.qss").write_text(TEMPLATE.substitute(colours), encoding="utf-8")
        print(f"wrote {folder / name}.qss")


if __name__ == "__main__":
    main()
