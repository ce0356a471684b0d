#pragma once

// What the main window's pages are made of: the host of a web panel, a
// button, the description panel, a task grid.

#include <string_view>

#include <QRect>
#include <QString>

class QAbstractItemModel;
class QFrame;
class QPushButton;
class QTableView;
class QWidget;

// The right part of every page: a web panel over the description panel.
inline constexpr QRect kWebPanelPlace{432, 4, 185, 80};
inline constexpr QRect kDescriptionPlace{432, 92, 185, 130};

// A blank panel that hosts a web view of the maker's site.
QFrame *MakePanel(QWidget *parent, const QString &objectName, const QRect &place);
QPushButton *MakeButton(QWidget *parent, const QString &objectName, std::string_view caption, const QRect &place);
// "功能简介" in 13-pixel type over the page's text in 12-pixel black type,
// whose first line is kept free for the title.
void AddDescription(QWidget *page, const char *lines);
// A grid: whole-row selection, nothing editable, no row numbers.
void SetUpGrid(QTableView *grid, const QString &objectName, const QRect &place, QAbstractItemModel *model,
               bool scrollBars);
