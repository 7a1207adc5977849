/*
 * Mirrors the stored paired devices as rows of labels and buttons. Refresh clears the layout and
 * builds it again from DirectorDevices, both when the widget is shown and when the devices report
 * a change. A Remove button edits only the store and touches no row itself; the rows follow from
 * the change signal.
 */
#include "lan/host/widgets/PairedDevicesList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "lan/host/DirectorDevices.h"
#include "lan/host/TournamentServer.h"
#include "localization/TextLocalization.h"
#include "platform/log/Debug.h"

using namespace Qt::StringLiterals;

namespace Zelvat {

PairedDevicesList::PairedDevicesList(QWidget* parent) : QWidget(parent), _rows(new QVBoxLayout(this)) {
    setObjectName(u"PairedDevices"_s);
    _rows->setContentsMargins(0, 0, 0, 0);
    connect(DirectorDevices::Instance(), &DirectorDevices::changed, this, &PairedDevicesList::Refresh);
}

void PairedDevicesList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Whether a server exists can change without a signal to this widget, so each showing checks
    // again.
    Refresh();
}

void PairedDevicesList::Refresh() {
    // A layout does not own its widgets, and takeAt hands the item over to the caller, so both are
    // deleted here. A device row is itself a layout and has to be emptied first, or its label and
    // button would stay on the widget.
    while (QLayoutItem* item = _rows->takeAt(0)) {
        if (QLayout* row = item->layout()) {
            while (QLayoutItem* piece = row->takeAt(0)) {
                delete piece->widget();
                delete piece;
            }
        }
        delete item->widget();
        delete item;
    }
    // Checked after the clearing, so that rows from an earlier time as host do not remain.
    if (TournamentServer::Instance() == nullptr)
        return;
    auto* title = new QLabel(TextLocalization::Get(u"DirectorDevices"_s), this);
    title->setProperty("role", u"subtitle"_s);
    _rows->addWidget(title);
    const QList<DirectorDevices::Device> devices = DirectorDevices::All();
    if (devices.isEmpty()) {
        auto* none = new QLabel(TextLocalization::Get(u"DirectorNoDevices"_s), this);
        none->setObjectName(u"NoPairedDevice"_s);
        _rows->addWidget(none);
    }
    for (const DirectorDevices::Device& device : devices) {
        auto* row = new QHBoxLayout();
        auto* name = new QLabel(device.name + u"  \u00b7  "_s +
                                    QLocale().toString(device.paired.toLocalTime(), QLocale::ShortFormat),
                                this);
        // QLabel would otherwise guess the format and take a name containing tags for markup.
        name->setTextFormat(Qt::PlainText);
        auto* remove = new QPushButton(TextLocalization::Get(u"DirectorRemove"_s), this);
        remove->setObjectName(u"RemoveDevice"_s);
        remove->setProperty("role", u"secondary"_s);
        // The click comes long after the loop's device has gone, so the handler keeps a copy of
        // the id.
        const QString id = device.id;
        connect(remove, &QPushButton::clicked, this, [id] {
            if (!DirectorDevices::Remove(id).Succeeded())
                Debug::LogError(u"The removal of a paired device could not be saved"_s);
        });
        // The stretch gives the name all spare width and lines the buttons up at the right edge.
        row->addWidget(name, 1);
        row->addWidget(remove);
        _rows->addLayout(row);
    }
}

}  // namespace Zelvat
