/*
 * Gives the application its dark look from one set of constants. Fill turns the sheet template
 * into the final text, and Apply installs it together with a matching palette and base font. A
 * widget then picks its look through its "role" property, which the sheet's attribute selectors
 * match; SetRole sets it and makes a widget already on screen match again. The "card" role has no
 * rule in the sheet and goes to CardBackdrop instead.
 */
#include "ui/widgets/Theme.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

#include "ui/widgets/CardBackdrop.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
QString Px(int pixels) {
    return QString::number(pixels) + u"px"_s;
}

// Placeholders in the sheet are replaced by the Theme constants, so sizes live in one place.
QString Fill(QString sheet) {
    // The order matters, because replace() works on plain substrings: a name that begins with
    // another name must come before it. With "@display" first, "@displaySmall" would turn into
    // "96pxSmall" instead of "40px"; "@accentText" stands before "@accent" for the same reason.
    const std::pair<QString, QString> values[] = {
        {u"@body"_s, Px(Theme::BodyPixelSize)},
        {u"@caption"_s, Px(Theme::CaptionPixelSize)},
        {u"@subtitle"_s, Px(Theme::SubtitlePixelSize)},
        {u"@title"_s, Px(Theme::TitlePixelSize)},
        {u"@message"_s, Px(Theme::MessagePixelSize)},
        {u"@displaySmall"_s, Px(Theme::DisplaySmallPixelSize)},
        {u"@display"_s, Px(Theme::DisplayPixelSize)},
        {u"@buttonHeight"_s, Px(Theme::ButtonHeight)},
        {u"@iconButton"_s, Px(Theme::IconButtonSize)},
        {u"@fieldHeight"_s, Px(Theme::FieldHeight)},
        {u"@rowHeight"_s, Px(Theme::RowHeight)},
        {u"@radius"_s, Px(Theme::CornerRadius)},
        {u"@text"_s, QString::fromLatin1(Theme::TextColor)},
        {u"@muted"_s, QString::fromLatin1(Theme::MutedTextColor)},
        {u"@accentText"_s, QString::fromLatin1(Theme::AccentTextColor)},
        {u"@accent"_s, QString::fromLatin1(Theme::AccentColor)},
        {u"@danger"_s, QString::fromLatin1(Theme::DangerColor)},
    };
    for (const auto& [name, value] : values)
        sheet.replace(name, value);
    return sheet;
}

// A state rule such as QPushButton:hover is more specific than *[role="primary"], so a role that
// keeps its own colour under the pointer needs its own :hover rule; the same goes for the other
// states. Tints with alpha can't use the placeholders, which hold opaque colours, and spell the
// numbers out: 63, 182, 139 is AccentColor #3fb68b and 217, 83, 79 is DangerColor #d9534f, so
// change both together. The slider handle's -10px margin makes it 8 + 2 * 10 = 28px high, as wide
// as it is, and the 14px radius makes it round.
const char16_t* const Sheet =
    uR"(
* { color: @text; font-size: @body; }
QWidget { background: transparent; }
QToolTip { background: #1b252e; border: 1px solid #3a4a57; padding: 6px; }

*[role="panel"] { background: transparent; }
*[role="overlay"] { background: rgba(0, 0, 0, 150); }
*[role="toolbar"] { background: rgba(8, 12, 16, 170); border-radius: @radius; }

QLabel { background: transparent; }
QLabel[role="title"] { font-size: @title; font-weight: 600; }
QLabel[role="subtitle"] { font-size: @subtitle; font-weight: 600; color: @text; }
QLabel[role="caption"] { font-size: @caption; color: @muted; }
QLabel[role="value"] { font-size: @subtitle; font-weight: 600; }
QLabel[role="display"] { font-size: @display; font-weight: 700; }
QLabel[role="displaySmall"] { font-size: @displaySmall; font-weight: 600; color: @text; }
QLabel[role="message"] { font-size: @message; }
QLabel[role="hint"] { font-size: @caption; color: #ff8a80; }

QPushButton, QToolButton {
    min-height: @buttonHeight; padding: 0 20px; border-radius: @radius;
    background: rgba(255, 255, 255, 30); border: 1px solid rgba(255, 255, 255, 50);
    font-weight: 600;
}
QPushButton:hover, QToolButton:hover { background: rgba(255, 255, 255, 48); }
QPushButton:pressed, QToolButton:pressed, QToolButton:checked { background: rgba(255, 255, 255, 70); }
QPushButton:focus, QToolButton:focus { border: 3px solid @accentText; }
QPushButton:disabled, QToolButton:disabled { color: rgba(242, 244, 245, 90); background: rgba(255, 255, 255, 12); }
*[role="primary"] { background: @accent; border: 1px solid @accent; color: #0b1410; }
*[role="primary"]:hover { background: #52c99d; }
*[role="primary"]:pressed { background: #2f9872; }
*[role="primary"]:focus { border: 3px solid @text; }
*[role="primary"]:disabled { background: rgba(63, 182, 139, 45); border: 1px solid rgba(63, 182, 139, 70); color: rgba(242, 244, 245, 110); }
*[role="danger"] { background: rgba(217, 83, 79, 60); border: 1px solid @danger; }
*[role="danger"]:hover { background: rgba(217, 83, 79, 110); }
*[role="danger"]:disabled { background: rgba(217, 83, 79, 25); border: 1px solid rgba(217, 83, 79, 60); color: rgba(242, 244, 245, 110); }
*[role="icon"] { min-width: @iconButton; max-width: @iconButton; min-height: @iconButton; max-height: @iconButton; padding: 0; }
*[role="listRow"] { min-height: @rowHeight; text-align: left; padding: 0 20px; background: rgba(255, 255, 255, 18); }
*[role="listRow"]:checked { background: rgba(63, 182, 139, 90); border: 1px solid @accent; }

QLineEdit, QComboBox, QSpinBox, QDoubleSpinBox {
    min-height: @fieldHeight; padding: 0 12px; border-radius: 8px;
    background: rgba(0, 0, 0, 120); border: 1px solid rgba(255, 255, 255, 60);
    selection-background-color: @accent; selection-color: #0b1410;
}
QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus { border: 2px solid @accent; }
QComboBox::drop-down { width: 40px; border: none; }
QComboBox QAbstractItemView { background: #141c23; border: 1px solid #3a4a57; selection-background-color: @accent; }
QComboBox QAbstractItemView::item { min-height: @fieldHeight; }

QCheckBox { spacing: 12px; min-height: @fieldHeight; }
QCheckBox::indicator { width: 28px; height: 28px; border-radius: 6px; border: 2px solid @muted; background: rgba(0, 0, 0, 120); }
QCheckBox::indicator:checked { background: @accent; border: 2px solid @accent; }

QTableWidget, QTableView {
    background: rgba(0, 0, 0, 110); alternate-background-color: rgba(255, 255, 255, 14);
    gridline-color: rgba(255, 255, 255, 40); border: 1px solid rgba(255, 255, 255, 40); border-radius: 8px;
    selection-background-color: rgba(63, 182, 139, 120);
}
QHeaderView::section { background: rgba(20, 28, 35, 230); padding: 8px 4px; border: none; border-bottom: 1px solid rgba(255, 255, 255, 50); font-weight: 600; }
QTableView QLineEdit { min-height: 0; padding: 0 6px; border-radius: 0; background: #141c23; border: 2px solid @accent; }

QScrollArea { background: transparent; border: none; }
QScrollBar:vertical { width: 14px; background: transparent; margin: 4px; }
QScrollBar::handle:vertical { background: rgba(255, 255, 255, 70); border-radius: 3px; min-height: 40px; }
QScrollBar:horizontal { height: 14px; background: transparent; margin: 4px; }
QScrollBar::handle:horizontal { background: rgba(255, 255, 255, 70); border-radius: 3px; min-width: 40px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QSlider::groove:horizontal { height: 8px; background: rgba(255, 255, 255, 50); border-radius: 4px; }
QSlider::handle:horizontal { width: 28px; margin: -10px 0; border-radius: 14px; background: @accent; }
)";
}  // namespace

QString Theme::StyleSheet() {
    return Fill(QString::fromUtf16(Sheet));
}

// The palette serves what the sheet leaves uncoloured, such as placeholder text. Several of its
// values repeat colours written out in the sheet, Base being the #141c23 of the combo box list, so
// the two should change together.
void Theme::Apply(QApplication& application) {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x10, 0x16, 0x1c));
    palette.setColor(QPalette::Base, QColor(0x14, 0x1c, 0x23));
    palette.setColor(QPalette::AlternateBase, QColor(0x1b, 0x25, 0x2e));
    palette.setColor(QPalette::Button, QColor(0x24, 0x30, 0x3a));
    // Without a colour group, setColor covers the disabled state too; the sheet dims disabled
    // buttons itself.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, QColor(QString::fromLatin1(TextColor)));
    palette.setColor(QPalette::PlaceholderText, QColor(QString::fromLatin1(MutedTextColor)));
    palette.setColor(QPalette::Highlight, QColor(QString::fromLatin1(AccentColor)));
    palette.setColor(QPalette::HighlightedText, QColor(0x0b, 0x14, 0x10));
    QApplication::setPalette(palette);
    // Starts from the current font so that the platform's family stays and just the size changes.
    QFont font = QApplication::font();
    font.setPixelSize(BodyPixelSize);
    QApplication::setFont(font);
    application.setStyleSheet(StyleSheet());
}

// The sizes the window manager is sent, drawn from the SVG when the app is built, so that the icon needs
// no SVG engine. Read as the PNGs they are: a reader left to guess would load every picture plugin to ask.
void Theme::ApplyWindowIcon() {
    QIcon icon;
    // Both %1 take the same number: 16 gives ":/window-icon/16x16/zelvat.png".
    for (int size : {16, 32, 64, 128}) {
        QImageReader reader(u":/window-icon/%1x%1/zelvat.png"_s.arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        // A picture that can't be read comes back null, and addPixmap skips it, so the icon keeps
        // its other sizes.
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
}

// The name is the bare file name: "play" gives ":/icons/play.svg". Nothing is checked here, so a
// wrong name shows up as an empty icon, not as an error.
QIcon Theme::Icon(const QString& name) {
    return QIcon(u":/icons/"_s + name + u".svg"_s);
}

void Theme::SetRole(QWidget* widget, const char* role) {
    const QString name = QString::fromLatin1(role);
    widget->setProperty("role", name);
    // A card's look is painted by the card itself rather than by the sheet.
    if (name == u"card"_s)
        CardBackdrop::Attach(widget);
    else
        CardBackdrop::Detach(widget);
    // Setting a property doesn't make the style match its selectors again, so the old rules are
    // dropped and the new ones looked up, after the property has changed. This reaches the widget
    // alone, not its children; a rule that styles children by their parent's role would need them
    // polished as well.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

}  // namespace Zelvat
