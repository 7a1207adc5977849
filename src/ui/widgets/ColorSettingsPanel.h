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

    explicit ColorSettingsPanel(QWidget* parent = nullptr) : UIDialog(parent) {}

    void Open(std::shared_ptr<PanelParams> parameters) override;

    void OnPickedColorChanged(const Color& color);
    void OnConfirmClicked();
    void OnExitClicked();

    // Set by the layout.
    QPointer<ColorPicker> colorPicker;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    Color startColor;
};

}  // namespace Zelvat
