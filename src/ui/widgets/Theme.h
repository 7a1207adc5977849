#pragma once

#include <QString>

class QApplication;
class QIcon;
class QWidget;

namespace Zelvat {

// The look of every panel: one application style sheet, dark and calm over the tinted background, with
// touch-sized controls and text that stays readable on a phone, a laptop and a TV.
//
// A widget picks its look with Theme::SetRole(widget, "<role>") (or setProperty("role", ...) before it
// is first shown, for any role but "card", whose look only SetRole gives). Roles:
//   Panels and areas
//     "panel"      a full-screen panel: transparent, the background shows through
//     "card"       a rounded, translucent dark area grouping content (lists, forms, the clock board)
//     "overlay"    a full-screen dimmer under a modal card (the message panel)
//     "toolbar"    a strip of buttons along an edge
//   Text (QLabel)
//     "title"      a panel's title
//     "subtitle"   a section heading
//     "body"       ordinary text (the default for labels as well)
//     "caption"    a field's label or a quiet remark, still ≥ BodyPixelSize - 2
//     "value"      a number or name that matters (counts, prices)
//     "display"    the clock's huge text: the time and the blinds
//     "displaySmall" the clock's second rank: next level, time to break
//     "message"    the text of a message or question
//   Buttons (QPushButton, QToolButton)
//     "primary"    the main action of a panel (start, save, OK, yes)
//     "secondary"  other actions (the default for buttons as well)
//     "danger"     actions that delete or stop (delete, no)
//     "icon"       a square button showing only an icon
//     "listRow"    a row of a list that is clicked as a whole (a tournament in a list)
//   Inputs
//     "field"      a QLineEdit, QComboBox or QSpinBox (the default for inputs as well)
//     "table"      a QTableWidget
//     "toggle"     a QCheckBox
class Theme {
public:
    // Sizes in device-independent pixels, for layouts that set sizes themselves.
    static constexpr int BodyPixelSize = 18;
    static constexpr int CaptionPixelSize = 16;
    static constexpr int SubtitlePixelSize = 22;
    static constexpr int TitlePixelSize = 32;
    static constexpr int MessagePixelSize = 24;
    static constexpr int DisplayPixelSize = 96;
    static constexpr int DisplaySmallPixelSize = 40;
    static constexpr int ButtonHeight = 56;
    static constexpr int IconButtonSize = 56;
    static constexpr int IconSize = 32;
    static constexpr int FieldHeight = 48;
    static constexpr int RowHeight = 64;
    static constexpr int Spacing = 12;
    static constexpr int Margin = 24;
    static constexpr int CornerRadius = 12;
    static constexpr int CardMaxWidth = 960;

    // Colours of the style sheet, for widgets that paint themselves.
    static constexpr const char* TextColor = "#f2f4f5";
    static constexpr const char* MutedTextColor = "#b7c0c7";
    static constexpr const char* AccentColor = "#3fb68b";
    // The accent as the colour of a text on a dark area: the accent itself reads at only 3.6:1 there.
    static constexpr const char* AccentTextColor = "#6fdcaf";
    static constexpr const char* DangerColor = "#d9534f";
    // The danger colour as a text's on a dark area, where the colour itself reads at under 4.5:1.
    static constexpr const char* DangerTextColor = "#ff7b72";
    // Dark enough that a text on it reads at 4.5:1 at least whatever colour or picture shows through.
    // rgba(14, 20, 26, 228), as #AARRGGBB.
    static constexpr const char* CardColor = "#e40e141a";

    static QString StyleSheet();
    // Sets the style sheet and a dark palette on the application.
    static void Apply(QApplication& application);
    // The packaged icon, for every window of the app.
    static void ApplyWindowIcon();
    // A packaged icon by name, drawn for the dark theme: "play", "pause", "next", "previous", "plus",
    // "minus", "back", "close", "exit", "info", "edit", "copy", "delete", "settings", "controls", and the
    // app's own "zelvat".
    static QIcon Icon(const QString& name);
    // Gives the widget a role and re-polishes it, so the look changes also after it has been shown.
    static void SetRole(QWidget* widget, const char* role);
};

}  // namespace Zelvat
