/*
 * Builds the parts that the main window's pages share: framed panels tagged with the "panel" look,
 * captioned buttons, the description panel with its title and text, and the setup of a task grid.
 * Each function creates its widgets as children of the given parent, which owns them, and places
 * them at fixed pixel positions. AddDescription builds on MakePanel and always puts its panel at
 * kDescriptionPlace inside the page.
 */
#include "app/PageParts.h"

#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "platform/Utf8Text.h"

namespace {

// The description's text starts this far inside its panel.
constexpr int kDescriptionLeft = 4;

}  // namespace

using platform::FromUtf8;

QFrame *MakePanel(QWidget *parent, const QString &objectName, const QRect &place)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(objectName);
    panel->setFrameShape(QFrame::StyledPanel);
    // Tags the frame so that a skin can style every panel alike; the description text is tagged
    // "description" the same way.
    panel->setProperty("look", QStringLiteral("panel"));
    panel->setGeometry(place);
    return panel;
}

QPushButton *MakeButton(QWidget *parent, const QString &objectName, std::string_view caption, const QRect &place)
{
    auto *button = new QPushButton(FromUtf8(caption), parent);
    button->setObjectName(objectName);
    button->setGeometry(place);
    return button;
}

void AddDescription(QWidget *page, const char *lines)
{
    // The panel's name is the page's name with "Description" appended, so a page named sTabSheet1
    // gives sTabSheet1Description.
    QFrame *panel = MakePanel(page, page->objectName() + QStringLiteral("Description"), kDescriptionPlace);
    auto *body = new QLabel(FromUtf8(lines), panel);
    QFont bodyFont = body->font();
    bodyFont.setPixelSize(12);
    // The CJK face draws quotes full width: the widest line (the alarm page's
    // third) then needs the panel's whole inner width and letters half a pixel
    // closer.
    bodyFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    body->setFont(bodyFont);
    body->setProperty("look", QStringLiteral("description"));
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With the 185×130 place, the label sits at (4, 4) and is 179×124 pixels, which leaves 2
    // pixels spare on the right and at the bottom.
    body->setGeometry(kDescriptionLeft, 4, kDescriptionPlace.width() - kDescriptionLeft - 2,
                      kDescriptionPlace.height() - 6);
    auto *title = new QLabel(QStringLiteral("功能简介"), panel);
    QFont titleFont = title->font();
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    title->setFont(titleFont);
    // The title goes at the body's top-left corner, over the first line, which the description
    // text leaves blank.
    title->move(kDescriptionLeft, 4);
}

void SetUpGrid(QTableView *grid, const QString &objectName, const QRect &place, QAbstractItemModel *model,
               bool scrollBars)
{
    grid->setObjectName(objectName);
    grid->setGeometry(place);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideNone);
    // Tab goes on to the next control instead of from cell to cell.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setFixedHeight(22);
    // Without scroll bars the grid shows only what fits its place; with them a bar appears only
    // when the rows or columns overflow.
    const Qt::ScrollBarPolicy policy = scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    grid->setHorizontalScrollBarPolicy(policy);
    grid->setVerticalScrollBarPolicy(policy);
}
