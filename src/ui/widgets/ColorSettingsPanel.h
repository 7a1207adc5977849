#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "core/Color.h"
#include "ui/widgets/UIDialog.h"

namespace Zelvat {

class ColorPicker;

// The background colour picker, opened over the settings panel. Every move recolours the background at
// once; confirm keeps the colour, exit puts back the one it had when the panel opened.
class ColorSettingsPanel : public UIDialog {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("ColorSettings");

    // The widgets the layout makes for the panel; the picker has the focus when it opens.
    struct Ui {
        QPointer<ColorPicker> colorPicker;
    };

    explicit ColorSettingsPanel(QWidget* parent = nullptr) : UIDialog(parent) {}
    // Given by the layout once it has made the widgets.
    void SetUi(Ui ui);

    void Open(std::shared_ptr<PanelParams> parameters) override;

    void OnPickedColorChanged(const Color& color);
    void OnConfirmClicked();
    void OnExitClicked();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    Ui _ui;
    Color startColor;
};

}  // namespace Zelvat
