#include "layouts/widgets/GameControlPanelLayout.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <memory>

#include "clock/widgets/DrainingPicture.h"
#include "clock/widgets/GameControlPanel.h"
#include "clock/widgets/LevelDisplay.h"
#include "clock/widgets/PrizeDisplay.h"
#include "clock/widgets/ScaledLabel.h"
#include "clock/widgets/SeekSlider.h"
#include "clock/widgets/StructureNoticeDisplay.h"
#include "clock/widgets/TurningButton.h"
#include "lan/host/widgets/DirectorRemote.h"
#include "lan/host/widgets/JoinCodeDisplay.h"
#include "lan/host/widgets/SharingStatusDisplay.h"
#include "lan/viewer/TournamentClient.h"
#include "layouts/widgets/LayoutKit.h"
#include "layouts/widgets/PlayersPanelLayout.h"
#include "localization/widgets/TextLocalize.h"
#include "platform/device/SoundPlayer.h"
#include "results/widgets/ResultsPanel.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/WholeRowsScrollArea.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
using Handler = void (GameControlPanel::*)();

const QString TimeSample = u"00:00:00"_s;
constexpr int ControlsHeight = Theme::ButtonHeight + 2 * Theme::Spacing;
constexpr int SliderHeight = 32;
// Warm colours that read as "attention" from across a room on the dark theme.
constexpr const char* PausedColor = "#ffc24d";
constexpr const char* LastMinuteColor = "#ff8a50";
// Scannable from a metre on a phone held upright.
constexpr int JoinCodeHeight = 132;
// "00:" before the minutes and seconds, drawn at this share of their size.
constexpr int HoursCharacters = 3;
constexpr double HoursShare = 0.28;
// A figure's digits at least this share of the window's short side: 10 minutes of arc at five metres on a
// 40-inch 16:9 screen (498 mm tall) are 14.5 mm, 2.9 % of it; twice the smallest letter that normal
// sight reads.
constexpr double FigureShare = 0.029;
// The time's digits at least this share of the window's height: across a room on a TV, and on a tablet
// or a phone held upright, where the counts below share the height.
constexpr double LandscapeTimeShare = 0.26;
constexpr double PortraitTimeShare = 0.122;
// How the current level's height goes to the time and to the blinds under it.
constexpr int TimeStretch = 10;
constexpr int BlindsStretch = 10;
// The digits' height in DejaVu Sans Bold, the theme's face, as a share of the font's pixel size.
constexpr double DigitHeight = 0.73;

// The parts of the clock, built once and laid out for the shape of the panel.
struct ClockPieces {
    GameControlPanel* panel = nullptr;
    QWidget* body = nullptr;
    QWidget* counts = nullptr;
    // Each counter: its caption, and its line holding the value between its buttons, if it has any.
    struct Counter {
        QLabel* caption;
        QWidget* line;
        QLabel* value;
        QWidget* less;
        QWidget* more;
    };
    QList<Counter> counters;
    QWidget* prizes = nullptr;
    LevelDisplay* current = nullptr;
    LevelDisplay* next = nullptr;
    QWidget* times = nullptr;
    JoinCodeDisplay* joinCode = nullptr;
    // In the join code's place when the clock is not shared.
    SharingStatusDisplay* sharing = nullptr;
    QWidget* bar = nullptr;
    QList<QWidget*> levelButtons;
    // A minute back and on, at either end of the slider.
    QList<QWidget*> minuteButtons;
    QToolButton* joinCodeButton = nullptr;
    QToolButton* resultsButton = nullptr;
    QToolButton* directorButton = nullptr;
    // A viewer's bar: the host it follows.
    QLabel* hostCaption = nullptr;
    QLabel* hostAddress = nullptr;
    QPushButton* close = nullptr;
    // To the players' panel (the host) or "find your seat" (a viewer).
    QToolButton* players = nullptr;
    // On a phone's bar the icons above wait behind one button, in a row that pops up over it, so that the
    // slider keeps a length a thumb can use.
    QToolButton* more = nullptr;
    QFrame* moreRow = nullptr;
    QSpacerItem* barRoom = nullptr;
    // The bar is in view; slid away, only its toggle keeps a strip.
    bool barShown = true;
    QWidget* toggle = nullptr;
    bool tall = false;
    // A wide bar too short for every icon beside a usable slider (1024 pixels, say): the icons wait behind
    // the "⋯" as on a phone, the slider on the buttons' line.
    bool crowded = false;
    QSlider* slider = nullptr;
};

// Sizes the clock for the panel's size: the current level keeps the room its time and blinds need, which
// the counts and cards around it would otherwise take; the figures and captions around it grow with the
// panel, the captions at a quieter size, readable across a room.
class ClockSizer : public QObject {
public:
    ClockSizer(QWidget* body, QWidget* current, LevelDisplay* next, QWidget* counts, QWidget* panel)
        : QObject(panel), _panel(panel), _body(body), _current(current), _next(next), _counts(counts) {
        panel->installEventFilter(this);
        body->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _panel && event->type() == QEvent::Resize)
            FitFigures(std::min(_panel->width(), _panel->height()));
        // Also when the figures' new sizes reach the body's layout.
        if (watched == _body && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
            KeepCurrentLevelsRoom(event->type() == QEvent::Resize);
        return false;
    }

private:
    // As much as the rest of the body leaves, so that nothing is pushed over another. A layout request
    // comes from a layout already made stale; invalidating it again posted another request, in an endless
    // round that kept a core busy.
    void KeepCurrentLevelsRoom(bool invalidate) {
        QLayout* layout = _body->layout();
        if (layout == nullptr)
            return;
        // The counts' buttons and figures whole, whatever the stretch of their column would give them.
        const QSize counts = _counts->minimumSizeHint();
        if (counts != _counts->minimumSize())
            _counts->setMinimumSize(counts);
        // What the rest needs now, not what the layout last found.
        if (invalidate)
            layout->invalidate();
        const int others = layout->minimumSize().height() - _current->minimumHeight();
        const int room = std::max(
            0, std::min(CurrentLevelHeight(_panel->size()), _body->height() - others - Theme::Spacing));
        if (room != _current->minimumHeight())
            _current->setMinimumHeight(room);
    }

    // The time's digits at their share of the height, the draining bar, the blinds at 0.6 of the time
    // under their caption.
    static int CurrentLevelHeight(QSize size) {
        const bool tall = size.height() > size.width();
        const double time = (tall ? PortraitTimeShare : LandscapeTimeShare) * size.height();
        // The time and the blinds share the room by their stretches.
        const double room = std::max(time / 0.95 * (TimeStretch + BlindsStretch) / TimeStretch,
                                     0.62 * time / 0.95 * (TimeStretch + BlindsStretch) / BlindsStretch);
        // The blinds' caption, the draining bar and the spaces between.
        return static_cast<int>(room) + 46;
    }

    // By the screen's short side: its height on a TV, its width on one turned upright.
    void FitFigures(int shortSide) {
        const int figure = std::max(Theme::SubtitlePixelSize,
                                    static_cast<int>(std::ceil(shortSide * FigureShare / DigitHeight)));
        if (figure == _figure)
            return;
        _figure = figure;
        const int caption = std::max(Theme::CaptionPixelSize, figure * 5 / 8);
        // The counters' buttons stay touch-sized, and small enough for six counters on a short screen.
        const int button = std::clamp(static_cast<int>(shortSide * 0.072), 40, Theme::IconButtonSize);
        const QString sheet =
            u"QLabel[role=\"value\"] { font-size: %1px; } "
            u"QLabel[role=\"body\"], QLabel[role=\"caption\"] { font-size: %2px; } "
            u"QToolButton[role=\"icon\"] { min-width: %3px; max-width: %3px; min-height: %3px; max-height: %3px; }"_s
                .arg(figure)
                .arg(caption)
                .arg(button);
        _body->setStyleSheet(sheet);
        KeepNextLevelReadable(figure);
        // The new fonts change what the labels need; the layouts learn it before they place them.
        for (QWidget* child : _body->findChildren<QWidget*>()) {
            child->ensurePolished();
            if (QLayout* layout = child->layout())
                layout->invalidate();
        }
        if (QLayout* layout = _body->layout())
            layout->invalidate();
    }

    // However short the box, the next level's figures keep the readable size and its blinds stay the
    // largest of them.
    void KeepNextLevelReadable(int figure) {
        const auto keep = [](QLabel* label, int smallest) {
            if (auto* scaled = qobject_cast<ScaledLabel*>(label))
                scaled->SetSmallestPixelSize(smallest);
        };
        const int blinds = figure + std::max(2, figure / 8);
        keep(_next->blindsText, blinds);
        keep(_next->blindsTextNoAnte, blinds);
        keep(_next->anteText, figure);
        keep(_next->timeText, figure);
    }

    QWidget* _panel;
    QWidget* _body;
    QWidget* _current;
    LevelDisplay* _next;
    QWidget* _counts;
    int _figure = 0;
};

// On a viewer's bar, the host it follows: its address, taken each time the clock shows.
class FollowedHost : public QObject {
public:
    FollowedHost(QLabel* address, QWidget* panel) : QObject(panel), _address(address) {
        panel->installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            const TournamentClient* client = TournamentClient::Instance();
            _address->setText(client != nullptr ? client->NetworkAddress() : QString());
        }
        return false;
    }

private:
    QLabel* _address;
};

// The join code on demand over the whole clock, as tall as the panel, to be scanned from across a table;
// Q shows and hides it, a tap on it hides it.
class LargeJoinCode : public QWidget {
public:
    explicit LargeJoinCode(QWidget* panel) : QWidget(panel) {
        setObjectName(u"LargeJoinCode"_s);
        // Opaque: its text reads on nothing of the clock below.
        setStyleSheet(u"#LargeJoinCode { background: #0e141a; }"_s);
        setAttribute(Qt::WA_StyledBackground, true);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(Theme::Margin, Theme::Margin, Theme::Margin, Theme::Margin);
        _code = new JoinCodeDisplay(this);
        _code->setObjectName(u"LargeJoinCodeDisplay"_s);
        column->addWidget(_code);
        panel->installEventFilter(this);
        hide();
    }

    void Toggle() {
        if (isVisible()) {
            hide();
            return;
        }
        setGeometry(parentWidget()->rect());
        show();
        raise();
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QWidget::mouseReleaseEvent(event);
        hide();
    }

private:
    JoinCodeDisplay* _code;
};

QWidget* NewGroup(QWidget* parent) {
    auto* group = new QWidget(parent);
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return group;
}

// A caption above a value whose font fills the room it gets.
ScaledLabel* AddCaptioned(QBoxLayout* column, const QString& key, const QString& sample, int smallest,
                          int stretch) {
    QWidget* owner = column->parentWidget();
    TextLocalize* caption = LayoutKit::NewLabel(key, "caption", owner);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    auto* value = new ScaledLabel(sample, smallest, owner);
    column->addWidget(value, stretch);
    return value;
}

QVBoxLayout* NewTightColumn(QWidget* owner) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// What a level's groups say above the blinds, and how the width goes to the blinds and to the ante.
struct LevelGroupsLook {
    QString blindsCaption;
    int blindsStretch;
    int anteStretch;
};

// The blinds with the ante beside them, the blinds alone, and the break: one of the three shows. Their
// texts stay below `share` of the time left on the screen.
void AddLevelGroups(LevelDisplay* display, QBoxLayout* column, int smallest, int stretch,
                    ScaledLabel* timeLeft, double share, const LevelGroupsLook& look) {
    display->levelTimeDisplay = NewGroup(display);
    auto* withAnte = new QHBoxLayout(display->levelTimeDisplay);
    withAnte->setContentsMargins(0, 0, 0, 0);
    auto* blinds = new QVBoxLayout();
    auto* ante = new QVBoxLayout();
    withAnte->addLayout(blinds, look.blindsStretch);
    withAnte->addLayout(ante, look.anteStretch);
    blinds->setSpacing(0);
    ante->setSpacing(0);
    // The layouts above belong to the group, so their labels are the group's children.
    ScaledLabel* withAnteBlinds = AddCaptioned(blinds, look.blindsCaption, u"00/00"_s, smallest, 1);
    ScaledLabel* anteValue = AddCaptioned(ante, u"Ante"_s, u"000"_s, smallest, 1);
    display->blindsText = withAnteBlinds;
    display->anteText = anteValue;

    display->levelTimeNoAnteDisplay = NewGroup(display);
    QVBoxLayout* noAnte = NewTightColumn(display->levelTimeNoAnteDisplay);
    ScaledLabel* blindsAlone = AddCaptioned(noAnte, look.blindsCaption, u"00/00"_s, smallest, 1);
    display->blindsTextNoAnte = blindsAlone;

    display->breakTimeDisplay = NewGroup(display);
    QVBoxLayout* pause = NewTightColumn(display->breakTimeDisplay);
    auto* onBreak = new ScaledLabel(u"Break"_s, smallest, display->breakTimeDisplay);
    onBreak->setObjectName(u"OnBreak"_s);
    onBreak->SetKey(u"OnBreak"_s);
    onBreak->SetColor(QString::fromLatin1(Theme::AccentTextColor));
    pause->addWidget(onBreak);
    display->breakTimeDisplay->hide();
    for (ScaledLabel* label : {withAnteBlinds, anteValue, blindsAlone})
        label->SetFigure();
    for (ScaledLabel* label : {withAnteBlinds, blindsAlone, onBreak})
        label->StayBelow(timeLeft, share);
    // The blinds are what a player looks for; the ante beside them reads as their footnote.
    anteValue->StayBelow(withAnteBlinds, 0.8);

    for (QWidget* group : {display->levelTimeDisplay.data(), display->levelTimeNoAnteDisplay.data(),
                           display->breakTimeDisplay.data()})
        column->addWidget(group, stretch);
}

// A box of a colour of its own, laid over the time left, holding one text.
QWidget* NewOverlay(const QString& name, const QString& background, QWidget* owner) {
    auto* box = new QWidget(owner);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(u"#%1 { background: %2; border-radius: 16px; }"_s.arg(name, background));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Theme::Margin, 0, Theme::Margin, 0);
    box->hide();
    return box;
}

// Laid over the time left, in the same place: the large PAUSED while the clock is paused, which lets the
// time show through, and the new level's banner for a few seconds. Both stay below the time's size, which
// remains the largest text.
void AddOverTheTime(GameControlPanel::Ui& ui, QGridLayout* place, ScaledLabel* time) {
    QWidget* owner = place->parentWidget();
    QWidget* pausedBox = NewOverlay(u"PausedMark"_s, u"rgba(10, 14, 18, 200)"_s, owner);
    auto* paused = new ScaledLabel(u"PAUSED"_s, 32, pausedBox, 0.75);
    paused->setObjectName(u"Paused"_s);
    paused->SetKey(u"Paused"_s);
    paused->SetColor(QString::fromLatin1(PausedColor));
    paused->StayBelow(time, 0.95);
    pausedBox->layout()->addWidget(paused);
    place->addWidget(pausedBox, 0, 0);
    ui.pausedMark = pausedBox;

    QWidget* bannerBox = NewOverlay(u"NewLevelBannerBox"_s, u"rgba(63, 182, 139, 235)"_s, owner);
    auto* banner = new ScaledLabel(u"Level 00  \u00b7  000/000"_s, 24, bannerBox, 0.6);
    banner->setObjectName(u"NewLevelBanner"_s);
    banner->StayBelow(time, 0.5);
    banner->SetColor(u"#0b1410"_s);
    bannerBox->layout()->addWidget(banner);
    place->addWidget(bannerBox, 0, 0);
    ui.newLevelBanner = bannerBox;
    ui.newLevelText = banner;
}

// The current level: the time left, the largest text of the screen, its draining bar, then the blinds.
LevelDisplay* NewCurrentLevel(GameControlPanel::Ui& ui, QWidget* parent) {
    auto* display = new LevelDisplay(0, parent);
    display->setObjectName(u"CurrentLevel"_s);
    // Backed like the cards, so that the time reads on any background colour or picture.
    Theme::SetRole(display, "card");
    display->setAttribute(Qt::WA_StyledBackground, true);
    QVBoxLayout* column = NewTightColumn(display);
    column->setSpacing(Theme::Spacing / 2);
    auto* place = new QGridLayout();
    place->setContentsMargins(0, 0, 0, 0);
    auto* time = new ScaledLabel(TimeSample, 48, display, 0.95);
    time->setObjectName(u"TimeLeft"_s);
    // The hours change least and are mostly 0: the minutes and seconds get the room.
    time->SetFigure(HoursCharacters, HoursShare);
    display->timeText = time;
    display->lastMinuteColor = QString::fromLatin1(LastMinuteColor);
    place->addWidget(time, 0, 0);
    column->addLayout(place, TimeStretch);
    AddOverTheTime(ui, place, time);
    display->timeImage = new DrainingPicture(display);
    display->timeImage->setFixedHeight(12);
    column->addWidget(display->timeImage);
    AddLevelGroups(display, column, 32, BlindsStretch, time, 0.8, {u"Blinds"_s, 4, 1});
    return display;
}

// The next level, smaller: its blinds and its length. Its name is the blinds' caption rather than a title
// of its own, so that the blinds, the box's largest figure, get the height a title line would take.
LevelDisplay* NewNextLevel(QWidget* parent, ScaledLabel* timeLeft) {
    auto* display = new LevelDisplay(1, parent);
    display->setObjectName(u"NextLevel"_s);
    Theme::SetRole(display, "card");
    display->setAttribute(Qt::WA_StyledBackground, true);
    QVBoxLayout* column = LayoutKit::NewColumn(display, 0);
    // Thin above and below: the height goes to the figures.
    column->setContentsMargins(Theme::Spacing, Theme::Spacing / 2, Theme::Spacing, Theme::Spacing / 2);
    // The ante a little wider than beside the current blinds: in a phone's half-width box it stays a
    // figure read across the room.
    AddLevelGroups(display, column, 20, 4, timeLeft, 0.5, {u"NextLevel"_s, 3, 1});
    auto* length = new ScaledLabel(TimeSample, 20, display, 0.7);
    length->SetFigure(HoursCharacters, 0.6);
    // The next blinds are the box's largest figure.
    length->StayBelow(static_cast<ScaledLabel*>(display->blindsText.data()), 0.75);
    display->timeText = length;
    column->addWidget(length, 2);
    display->timeImage = new DrainingPicture(display);
    display->timeImage->setFixedHeight(8);
    column->addWidget(display->timeImage);
    return display;
}

QWidget* NewTimes(GameControlPanel::Ui& ui, QWidget* parent, ScaledLabel* timeLeft) {
    QWidget* card = LayoutKit::NewCard(parent);
    QVBoxLayout* column = LayoutKit::NewColumn(card, 0);
    column->setContentsMargins(Theme::Spacing, Theme::Spacing, Theme::Spacing, Theme::Spacing);
    ScaledLabel* toBreak = AddCaptioned(column, u"NextBreak"_s, TimeSample, 20, 1);
    ScaledLabel* total = AddCaptioned(column, u"TotalTime"_s, TimeSample, 18, 1);
    toBreak->SetFigure(HoursCharacters, 0.6);
    total->SetFigure(HoursCharacters, 0.6);
    toBreak->StayBelow(timeLeft, 0.5);
    total->StayBelow(toBreak, 0.8);
    ui.timeToBreakText = toBreak;
    ui.totalTimeText = total;
    return card;
}

QToolButton* NewIconButton(const QString& name, const QString& icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setProperty("role", u"icon"_s);
    button->setIcon(Theme::Icon(icon));
    button->setIconSize(QSize(Theme::IconSize, Theme::IconSize));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QToolButton* NewTextButton(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    // Narrow padding, so that the slider between two of these keeps its room on a phone; the button is
    // as wide as its text in the style sheet's font.
    button->setStyleSheet(u"QToolButton { padding: 0 6px; }"_s);
    button->ensurePolished();
    button->setMinimumWidth(
        std::max(Theme::IconButtonSize, button->fontMetrics().horizontalAdvance(text) + 2 * Theme::Spacing));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A count between its minus and plus buttons; a viewer shows the count alone. The caption and the line
// are placed by PlaceCounters, beside each other in one column, the caption above in several.
QLabel* AddCounter(ClockPieces& pieces, const QString& key, GameControlPanel* panel, Handler minus = nullptr,
                   Handler plus = nullptr) {
    QWidget* owner = pieces.counts;
    TextLocalize* caption = LayoutKit::NewLabel(key, "caption", owner);
    auto* line = new QWidget(owner);
    auto* value = new QLabel(line);
    Theme::SetRole(value, "value");
    value->setAlignment(Qt::AlignCenter);
    QToolButton* less = nullptr;
    QToolButton* more = nullptr;
    if (minus != nullptr && !panel->isClient) {
        less = NewIconButton(key + u"Minus"_s, u"minus"_s, line);
        more = NewIconButton(key + u"Plus"_s, u"plus"_s, line);
        QObject::connect(less, &QToolButton::clicked, panel, minus);
        QObject::connect(more, &QToolButton::clicked, panel, plus);
    }
    pieces.counters.append({caption, line, value, less, more});
    return value;
}

// The value between its buttons; under four narrow columns, the buttons under the value.
void PlaceCounterLine(const ClockPieces::Counter& counter, bool stacked) {
    delete counter.line->layout();
    auto* grid = new QGridLayout(counter.line);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(stacked ? 2 : Theme::Spacing / 2);
    if (counter.less == nullptr) {
        grid->addWidget(counter.value, 0, 0);
        return;
    }
    if (stacked) {
        grid->addWidget(counter.value, 0, 0, 1, 2);
        grid->addWidget(counter.less, 1, 0);
        grid->addWidget(counter.more, 1, 1);
        return;
    }
    grid->addWidget(counter.less, 0, 0);
    grid->addWidget(counter.value, 0, 1);
    grid->addWidget(counter.more, 0, 2);
    grid->setColumnStretch(1, 1);
}

// One column: a caption beside each line. Several: the caption above; the counters with buttons on the
// first row, the others sharing the second.
void PlaceCounters(const ClockPieces& pieces, int columns) {
    delete pieces.counts->layout();
    auto* grid = new QGridLayout(pieces.counts);
    // Four narrow columns keep the room their buttons need.
    const int margin = columns > 2 ? Theme::Spacing / 2 : Theme::Spacing;
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setHorizontalSpacing(margin);
    grid->setVerticalSpacing(columns == 1 ? Theme::Spacing / 2 : 2);
    const auto withButtons = std::count_if(pieces.counters.begin(), pieces.counters.end(),
                                           [](const auto& counter) { return counter.less != nullptr; });
    for (int index = 0; index < pieces.counters.size(); ++index) {
        const ClockPieces::Counter& counter = pieces.counters[index];
        PlaceCounterLine(counter, columns > 1);
        if (columns == 1) {
            counter.caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grid->addWidget(counter.caption, index, 0);
            grid->addWidget(counter.line, index, 1);
            continue;
        }
        counter.caption->setAlignment(Qt::AlignCenter);
        // A viewer's counts have no buttons: two a row.
        const int perRow = withButtons > 0 ? static_cast<int>(withButtons) : 2;
        const bool first = index < perRow;
        const int row = first ? 0 : 2 * (1 + (index - perRow) / 2);
        const int span = first ? columns / perRow : columns / 2;
        const int column = first ? index * span : ((index - perRow) % 2) * span;
        grid->addWidget(counter.caption, row, column, 1, span);
        grid->addWidget(counter.line, row + 1, column, 1, span);
    }
}

void NewCounts(GameControlPanel* panel, GameControlPanel::Ui& ui, ClockPieces& pieces) {
    pieces.counts = LayoutKit::NewCard(pieces.body);
    ui.playersText = AddCounter(pieces, u"Players"_s, panel, &GameControlPanel::OnPlayersMinusClicked,
                                &GameControlPanel::OnPlayersPlusClicked);
    // Players and entries read together, "7/10", on the players' line.
    ui.entriesText = AddCounter(pieces, u"Entries"_s, panel, &GameControlPanel::OnEntriesMinusClicked,
                                &GameControlPanel::OnEntriesPlusClicked);
    ui.reBuysText = AddCounter(pieces, u"ReBuys"_s, panel, &GameControlPanel::OnReBuysMinusClicked,
                               &GameControlPanel::OnReBuysPlusClicked);
    ui.addOnsText = AddCounter(pieces, u"AddOns"_s, panel, &GameControlPanel::OnAddOnsMinusClicked,
                               &GameControlPanel::OnAddOnsPlusClicked);
    ui.totalChipsText = AddCounter(pieces, u"TotalChips"_s, panel);
    ui.avgStackText = AddCounter(pieces, u"AverageStack"_s, panel);
}

QLabel* AddFigure(QGridLayout* grid, int row, const QString& key) {
    QWidget* owner = grid->parentWidget();
    grid->addWidget(LayoutKit::NewLabel(key, "body", owner), row, 0);
    auto* value = new QLabel(owner);
    Theme::SetRole(value, "value");
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(value, row, 1);
    return value;
}

QWidget* NewPrizes(GameControlPanel::Ui& ui, QWidget* parent) {
    QWidget* card = LayoutKit::NewCard(parent);
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(Theme::Spacing, Theme::Spacing, Theme::Spacing, Theme::Spacing);
    grid->setVerticalSpacing(4);
    ui.totalPrizeText = AddFigure(grid, 0, u"PrizePool"_s);
    ui.firstText = AddFigure(grid, 1, u"First"_s);
    // Whole rows only: a half-shown "Third" read as cut from across the room.
    QScrollArea* scroll = new WholeRowsScrollArea(card);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* rows = new QWidget(scroll);
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(4);
    rowsLayout->setAlignment(Qt::AlignTop);
    scroll->setWidget(rows);
    grid->addWidget(scroll, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    ui.prizeScroll = scroll;
    ui.prizeRowTemplate = [](QWidget* rowParent) { return new PrizeDisplay(rowParent); };
    return card;
}

QWidget* NewHeader(GameControlPanel* panel, GameControlPanel::Ui& ui) {
    auto* header = new QWidget(panel);
    header->setObjectName(u"Header"_s);
    Theme::SetRole(header, "card");
    header->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(Theme::Spacing, 0, Theme::Spacing, 0);
    // A long name ends with an ellipsis rather than pushing the level number out or cutting a letter.
    ui.titleText = new ElidedLabel(header);
    ui.titleText->setObjectName(u"Title"_s);
    Theme::SetRole(ui.titleText, "title");
    row->addWidget(ui.titleText, 1);
    TextLocalize* noSound = LayoutKit::NewLabel(u"NoSound"_s, "caption", header);
    noSound->setObjectName(u"NoSound"_s);
    noSound->hide();
    row->addWidget(noSound);
    ui.noSoundMark = noSound;
    // "BREAK" as large as the level number beside it, while a break runs.
    TextLocalize* onBreak = LayoutKit::NewLabel(u"BreakBanner"_s, "displaySmall", header);
    onBreak->setObjectName(u"BreakMark"_s);
    onBreak->setStyleSheet(
        u"color: %1; margin-right: 24px;"_s.arg(QString::fromLatin1(Theme::AccentTextColor)));
    onBreak->hide();
    row->addWidget(onBreak);
    ui.breakMark = onBreak;
    ui.structureNotice = new StructureNoticeDisplay(panel);
    row->addWidget(LayoutKit::NewLabel(u"Level"_s, "subtitle", header));
    ui.currentLevelText = new QLabel(header);
    Theme::SetRole(ui.currentLevelText, "displaySmall");
    row->addWidget(ui.currentLevelText);
    return header;
}

// The join code of the browser view, on a host's clock only, small and out of the way, with the notice
// that takes its place when the clock is not shared; J and the bar's button hide and show them, Q shows
// the code over the whole clock.
void NewJoinCode(GameControlPanel* panel, ClockPieces& pieces) {
    auto* code = new JoinCodeDisplay(pieces.body);
    code->setObjectName(u"JoinCode"_s);
    // Its address reads on a dark area, whatever the background.
    Theme::SetRole(code, "card");
    code->setAttribute(Qt::WA_StyledBackground, true);
    pieces.joinCode = code;
    pieces.sharing = new SharingStatusDisplay(code, pieces.body);
    auto* key = new QShortcut(QKeySequence(Qt::Key_J), panel);
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, pieces.sharing, &SharingStatusDisplay::ToggleShown);
    auto* large = new LargeJoinCode(panel);
    auto* largeKey = new QShortcut(QKeySequence(Qt::Key_Q), panel);
    largeKey->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(largeKey, &QShortcut::activated, large, &LargeJoinCode::Toggle);
}

// The bar along the bottom: level minus, start/pause, level plus, the time slider, the join code's
// button and close. A viewer follows its host, so its bar only closes.
void NewControls(GameControlPanel* panel, GameControlPanel::Ui& ui, ClockPieces& pieces) {
    auto* bar = new QWidget(panel);
    bar->setObjectName(u"Controls"_s);
    Theme::SetRole(bar, "toolbar");
    bar->setAttribute(Qt::WA_StyledBackground, true);
    pieces.bar = bar;
    if (!panel->isClient) {
        QToolButton* minus = NewIconButton(u"LevelMinus"_s, u"previous"_s, bar);
        QToolButton* start = NewIconButton(u"StartPause"_s, u"play"_s, bar);
        start->setProperty("role", u"primary"_s);
        start->setMinimumWidth(2 * Theme::IconButtonSize);
        QToolButton* plus = NewIconButton(u"LevelPlus"_s, u"next"_s, bar);
        QObject::connect(minus, &QToolButton::clicked, panel, &GameControlPanel::OnLevelMinusClicked);
        QObject::connect(start, &QToolButton::clicked, panel, &GameControlPanel::OnStartButtonClicked);
        QObject::connect(plus, &QToolButton::clicked, panel, &GameControlPanel::OnLevelPlusClicked);
        ui.startButtonImage = start;
        ui.playSprite = Theme::Icon(u"play"_s);
        ui.pauseSprite = Theme::Icon(u"pause"_s);
        auto* slider = new SeekSlider(Qt::Horizontal, bar);
        slider->setObjectName(u"TimeSlider"_s);
        slider->setRange(0, GameControlPanel::SliderSteps);
        slider->setFocusPolicy(Qt::NoFocus);
        QObject::connect(slider, &QSlider::valueChanged, panel, &GameControlPanel::OnTimeSliderChanged);
        QObject::connect(slider, &QSlider::sliderPressed, panel, &GameControlPanel::OnTimeSliderPressed);
        QObject::connect(slider, &QSlider::sliderReleased, panel, &GameControlPanel::OnTimeSliderReleased);
        QToolButton* minuteBack = NewTextButton(u"MinuteMinus"_s, u"\u22121:00"_s, bar);
        QToolButton* minuteOn = NewTextButton(u"MinutePlus"_s, u"+1:00"_s, bar);
        QObject::connect(minuteBack, &QToolButton::clicked, panel, &GameControlPanel::OnMinuteMinusClicked);
        QObject::connect(minuteOn, &QToolButton::clicked, panel, &GameControlPanel::OnMinutePlusClicked);
        ui.timeSlider = slider;
        pieces.slider = slider;
        pieces.resultsButton = NewIconButton(u"Results"_s, u"results"_s, bar);
        QObject::connect(pieces.resultsButton, &QToolButton::clicked, panel, &ResultsPanel::OpenOver);
        pieces.levelButtons = {minus, start, plus};
        pieces.minuteButtons = {minuteBack, minuteOn};
        pieces.joinCodeButton = NewIconButton(u"JoinCodeButton"_s, u"joincode"_s, bar);
        if (pieces.sharing != nullptr)
            QObject::connect(pieces.joinCodeButton, &QToolButton::clicked, pieces.sharing,
                             &SharingStatusDisplay::ToggleShown);
        pieces.directorButton = (new DirectorRemote(panel, panel))->NewButton(bar);
    }
    pieces.players = PlayersPanelLayout::NewOpenButton(panel, bar);
    if (panel->isClient) {
        pieces.hostCaption = LayoutKit::NewLabel(u"FollowedHost"_s, "caption", bar);
        auto* address = new QLabel(bar);
        address->setObjectName(u"FollowedHostAddress"_s);
        Theme::SetRole(address, "value");
        new FollowedHost(address, panel);
        pieces.hostAddress = address;
    }
    pieces.close = LayoutKit::NewButton(u"Close"_s, "secondary", bar);
    pieces.close->setFocusPolicy(Qt::NoFocus);
    QObject::connect(pieces.close, &QPushButton::clicked, panel, &GameControlPanel::OnCloseClicked);
    ui.controls = bar;

    auto* toggle = new TurningButton(panel);
    toggle->setObjectName(u"HideControls"_s);
    toggle->setProperty("role", u"icon"_s);
    toggle->setIcon(Theme::Icon(u"controls"_s));
    toggle->setIconSize(QSize(Theme::IconSize, Theme::IconSize));
    toggle->setFixedSize(Theme::IconButtonSize, Theme::IconButtonSize);
    toggle->setFocusPolicy(Qt::NoFocus);
    QObject::connect(toggle, &QToolButton::clicked, panel, &GameControlPanel::OnHideControlsClicked);
    ui.hideButton = toggle;
    pieces.toggle = toggle;
}

// The host's icons (results, join code, director, players) behind one button, in a row that pops up over
// it; made at the first narrow arrangement and kept, the icons going back to the bar in a wide one.
QToolButton* MoreButton(ClockPieces& pieces) {
    if (pieces.more == nullptr) {
        pieces.more = NewTextButton(u"MoreButton"_s, u"\u22EF"_s, pieces.bar);
        pieces.moreRow = new QFrame(pieces.bar, Qt::Popup);
        pieces.moreRow->setObjectName(u"MoreRow"_s);
        Theme::SetRole(pieces.moreRow, "card");
        auto* icons = new QHBoxLayout(pieces.moreRow);
        icons->setContentsMargins(Theme::Spacing, Theme::Spacing, Theme::Spacing, Theme::Spacing);
        icons->setSpacing(Theme::Spacing);
        QFrame* row = pieces.moreRow;
        QToolButton* more = pieces.more;
        QObject::connect(more, &QToolButton::clicked, row, [row, more] {
            row->adjustSize();
            row->move(
                more->mapToGlobal(QPoint(more->width() - row->width(), -row->height() - Theme::Spacing)));
            row->show();
        });
    }
    for (QToolButton* icon :
         {pieces.resultsButton, pieces.joinCodeButton, pieces.directorButton, pieces.players}) {
        if (icon == nullptr)
            continue;
        pieces.moreRow->layout()->addWidget(icon);
        QObject::connect(icon, &QToolButton::clicked, pieces.moreRow, &QWidget::hide, Qt::UniqueConnection);
    }
    return pieces.more;
}

// The shortest slider a finger and a mouse still use.
constexpr int ShortestSlider = 240;

// Whether the bar of a wide clock leaves the slider too short with every icon on it.
bool Crowded(const ClockPieces& pieces, int barWidth) {
    if (pieces.joinCodeButton == nullptr)
        return false;
    int needed = 2 * Theme::Spacing + ShortestSlider;
    QList<QWidget*> buttons = pieces.levelButtons + pieces.minuteButtons;
    buttons << pieces.resultsButton << pieces.joinCodeButton << pieces.directorButton << pieces.players
            << pieces.close;
    for (const QWidget* button : buttons)
        if (button != nullptr)
            needed += button->sizeHint().width() + Theme::Spacing;
    return barWidth < needed;
}

// A narrow bar gives the slider a line of its own above the buttons, ended by the join code's button.
void ArrangeControls(ClockPieces& pieces, bool tall) {
    QWidget* bar = pieces.bar;
    delete bar->layout();
    auto* lines = new QVBoxLayout(bar);
    lines->setContentsMargins(Theme::Spacing, Theme::Spacing, Theme::Spacing, Theme::Spacing);
    lines->setSpacing(Theme::Spacing);
    auto* row = new QHBoxLayout();
    row->setSpacing(Theme::Spacing);
    const bool sliderLine = tall && pieces.joinCodeButton != nullptr;
    for (QWidget* button : pieces.levelButtons)
        row->addWidget(button);
    if (pieces.joinCodeButton == nullptr) {
        if (pieces.hostAddress != nullptr) {
            row->addWidget(pieces.hostCaption);
            row->addWidget(pieces.hostAddress);
        }
        row->addStretch(1);
    } else if (sliderLine) {
        auto* line = new QHBoxLayout();
        line->setSpacing(Theme::Spacing);
        line->addWidget(pieces.minuteButtons.first());
        line->addWidget(pieces.slider, 1);
        line->addWidget(pieces.minuteButtons.last());
        line->addWidget(MoreButton(pieces));
        lines->addLayout(line);
        row->addStretch(1);
    } else if (pieces.crowded) {
        row->addWidget(pieces.minuteButtons.first());
        row->addWidget(pieces.slider, 1);
        row->addWidget(pieces.minuteButtons.last());
        row->addWidget(MoreButton(pieces));
    } else {
        row->addWidget(pieces.minuteButtons.first());
        row->addWidget(pieces.slider, 1);
        row->addWidget(pieces.minuteButtons.last());
        row->addWidget(pieces.resultsButton);
        row->addWidget(pieces.joinCodeButton);
        row->addWidget(pieces.directorButton);
    }
    if (!sliderLine && !(pieces.crowded && pieces.joinCodeButton != nullptr))
        row->addWidget(pieces.players);
    row->addWidget(pieces.close);
    lines->addLayout(row);
    if (QSlider* slider = pieces.slider) {
        slider->setMinimumHeight(sliderLine ? SliderHeight : 0);
        slider->setMaximumHeight(sliderLine ? SliderHeight : QWIDGETSIZE_MAX);
    }
    if (pieces.more != nullptr)
        pieces.more->setVisible(sliderLine || (pieces.crowded && pieces.joinCodeButton != nullptr));
    const int height = ControlsHeight + (sliderLine ? Theme::IconButtonSize + Theme::Spacing : 0);
    bar->setFixedHeight(height);
    // Room for the bar, which the panel places itself so that it can slide away.
    // A layout sets no spacing beside a spacer: the room holds the space above the bar too.
    const int room = pieces.barShown ? height : pieces.toggle->sizeHint().height();
    pieces.barRoom->changeSize(0, room + Theme::Spacing, QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (QLayout* main = pieces.panel->layout())
        main->invalidate();
}

// Arranges a wide bar again when its width crosses what every icon beside a usable slider needs.
class BarFitter : public QObject {
public:
    explicit BarFitter(std::shared_ptr<ClockPieces> pieces)
        : QObject(pieces->bar), _pieces(std::move(pieces)) {
        _pieces->bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && !_pieces->tall) {
            const bool crowded = Crowded(*_pieces, static_cast<QWidget*>(watched)->width());
            if (crowded != _pieces->crowded) {
                _pieces->crowded = crowded;
                // Not inside the bar's own resize, whose layout this replaces.
                QMetaObject::invokeMethod(
                    this, [pieces = _pieces] { ArrangeControls(*pieces, pieces->tall); },
                    Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::shared_ptr<ClockPieces> _pieces;
};

// Wide: the counts and prizes at the left, the current level in the middle, the next level and the
// times at the right. Tall: the current level across the top, the next level beside the times, then the
// counts and the prizes. A desktop keeps the layout it started with when its window is made narrow or
// wide, so each copy takes the shape of the room it is given.
void ArrangeBody(ClockPieces& pieces, bool tall) {
    delete pieces.body->layout();
    auto* prizes = pieces.prizes;
    if (!tall) {
        auto* middle = new QHBoxLayout(pieces.body);
        middle->setContentsMargins(0, 0, 0, 0);
        middle->setSpacing(Theme::Margin);
        auto* board = new QVBoxLayout();
        board->setSpacing(Theme::Spacing);
        board->addWidget(pieces.counts);
        // The prizes are as tall as their rows, and scroll when the room is shorter: a few paid places on
        // a TV leave the column's foot free rather than a big empty box.
        prizes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        prizes->setMinimumHeight(2 * Theme::FieldHeight);
        board->addWidget(prizes, 1);
        board->addStretch(0);
        middle->addLayout(board, 4);
        // The time across the width it needs, the blinds under it, the next level and the times below.
        auto* clock = new QVBoxLayout();
        clock->setSpacing(Theme::Spacing);
        clock->addWidget(pieces.current, 3);
        auto* below = new QHBoxLayout();
        below->setSpacing(Theme::Spacing);
        below->addWidget(pieces.next, 3);
        below->addWidget(pieces.times, 2);
        if (pieces.joinCode != nullptr) {
            pieces.joinCode->setMinimumHeight(0);
            pieces.joinCode->setMaximumHeight(QWIDGETSIZE_MAX);
            below->addWidget(pieces.joinCode, 2);
            below->addWidget(pieces.sharing, 2);
        }
        clock->addLayout(below, 1);
        middle->addLayout(clock, 12);
        PlaceCounters(pieces, 1);
        return;
    }
    auto* column = new QVBoxLayout(pieces.body);
    column->setContentsMargins(0, 0, 0, 0);
    // A phone held upright has the height to share out.
    column->setSpacing(Theme::Spacing / 2);
    column->addWidget(pieces.current, 12);
    auto* next = new QHBoxLayout();
    next->setSpacing(Theme::Spacing);
    next->addWidget(pieces.next, 1);
    next->addWidget(pieces.times, 1);
    column->addLayout(next, 4);
    column->addWidget(pieces.counts);
    // The prizes take what the clock leaves them, showing at least the pool and the first prize; the rows
    // scroll.
    prizes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    prizes->setMinimumHeight(2 * Theme::FieldHeight);
    PlaceCounters(pieces, 4);
    if (pieces.joinCode == nullptr) {
        column->addWidget(prizes, 3);
        return;
    }
    // Scannable from a metre: three pixels a module at least, and the address under it.
    pieces.joinCode->setMinimumHeight(JoinCodeHeight);
    pieces.joinCode->setMaximumHeight(QWIDGETSIZE_MAX);
    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(Theme::Spacing);
    bottom->addWidget(prizes, 2);
    bottom->addWidget(pieces.joinCode, 1);
    bottom->addWidget(pieces.sharing, 1);
    column->addLayout(bottom, 3);
}
}  // namespace

GameControlPanel* GameControlPanelLayout::Build(QWidget* parent, Orientation orientation, bool isClient) {
    auto* panel = new GameControlPanel(isClient, parent);
    panel->setObjectName(GameControlPanel::Name);
    panel->setProperty("role", u"panel"_s);
    new SoundPlayer(panel);
    auto pieces = std::make_shared<ClockPieces>();
    pieces->panel = panel;
    GameControlPanel::Ui ui;
    QVBoxLayout* main = LayoutKit::NewColumn(panel, Theme::Spacing);
    // The title needs no more than a line's space above it; the clock takes the rest.
    main->setContentsMargins(Theme::Margin, Theme::Spacing, Theme::Margin, Theme::Margin);
    main->addWidget(NewHeader(panel, ui));
    pieces->body = new QWidget(panel);
    main->addWidget(pieces->body, 1);
    NewCounts(panel, ui, *pieces);
    pieces->prizes = NewPrizes(ui, pieces->body);
    pieces->current = NewCurrentLevel(ui, pieces->body);
    auto* timeLeft = static_cast<ScaledLabel*>(pieces->current->timeText.data());
    pieces->next = NewNextLevel(pieces->body, timeLeft);
    pieces->times = NewTimes(ui, pieces->body, timeLeft);
    if (!isClient)
        NewJoinCode(panel, *pieces);
    NewControls(panel, ui, *pieces);
    new ClockSizer(pieces->body, pieces->current, pieces->next, pieces->counts, panel);
    pieces->barRoom = new QSpacerItem(0, 0);
    main->addItem(pieces->barRoom);
    new BarFitter(pieces);
    ui.arrange = [pieces](bool tall) {
        pieces->tall = tall;
        ArrangeBody(*pieces, tall);
        ArrangeControls(*pieces, tall);
    };
    ui.barShown = [pieces](bool shown) {
        pieces->barShown = shown;
        ArrangeControls(*pieces, pieces->tall);
    };
    panel->SetUi(std::move(ui));
    panel->ArrangeFor(orientation == Orientation::Portrait);
    return panel;
}

}  // namespace Zelvat
