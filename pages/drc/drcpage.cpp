// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/drc/drcpage.h"
#include "common/replotwhenshown.h"
#include "ui_drcmodule.h"

#include "common/retranslate.h"

#include <QEvent>
#include <functional>

#include "core/drc/dynamicsmodel.h"
#include "core/drc/transfercurves.h"
#include "pages/drc/transferplot.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSignalMapper>

namespace
{
// Where every marker starts, whatever its block's control shows: the curves start as the
// identity line and take their real shape at their first redraw.
constexpr double kInitialMarkerDb = -10.0;
constexpr double kInitialThLowDb = -70.0;
constexpr double kInitialThHighDb = -50.0;

// Dragging bounds in dB.
constexpr double kLimiterDragLow = -40.0;
constexpr double kLevelDragLow = -80.0;
constexpr double kDragHigh = -0.5;
constexpr double kNoiseGateDragLow = -100.0;
constexpr double kNoiseGateDragHigh = -20.0;
// Runs `react` after every resize of the widget it watches.
class ResizeFollower : public QObject
{
public:
    ResizeFollower(QObject* parent, std::function<void()> react)
        : QObject(parent)
        , m_react(std::move(react))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_react();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_react;
};

} // namespace

DrcPage::DrcPage(RegisterModel& registers, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DrcModule)
    , m_model(new DynamicsModel(registers, this))
{
    ui->setupUi(this);
    // Typed but unsent texts stay; values and derived texts come back from the image.
    Retranslate::form(
        this, [this] { ui->retranslateUi(this); }, [this] { showFromModel(); });
    buildSelector();

    // Only the noise gate and the limiter can be reached; the other blocks' pages stay
    // reachable through showSection.
    ui->pushButton_noisegate->setChecked(true);
    ui->stackedWidget->setCurrentIndex(0);
    ui->pushButton_agc->hide();
    ui->pushButton_expander->hide();
    ui->pushButton_compressor->hide();

    m_limiter.decimalPoint = ui->doubleSpinBox_LIMTER_point;
    m_compressor.wholePoint = ui->spinBox_C_point;
    m_expander.wholePoint = ui->spinBox_E_point;
    m_agc.wholePoint = ui->spinBox_point_agc;
    const QVector<double> oneMarker { kInitialMarkerDb };
    setUpMarkerBlock(m_limiter, new TransferPlot(ui->LimiterPlot, QCPRange(-45, 5), QColor(255, 170, 0), 1, oneMarker),
        limiterGrid(), kLimiterDragLow);
    setUpMarkerBlock(m_compressor,
        new TransferPlot(ui->CompanderPlot, QCPRange(-85, 5), QColor(0, 170, 0), 1, oneMarker), levelGrid(),
        kLevelDragLow);
    setUpMarkerBlock(m_expander,
        new TransferPlot(ui->ExpanderPlot, QCPRange(-85, 5), QColor(85, 170, 255), 1, oneMarker), levelGrid(),
        kLevelDragLow);
    setUpMarkerBlock(m_agc, new TransferPlot(ui->AgcPlot, QCPRange(-85, 5), QColor(216, 123, 255), 1, oneMarker),
        levelGrid(), kLevelDragLow);

    NoiseGateBlock& gate = m_noiseGate;
    gate.plot = new TransferPlot(
        ui->NoisegatePlot, QCPRange(-105, -15), QColor(255, 0, 127), 2, { kInitialThLowDb, kInitialThHighDb });
    gate.plot->setDragRange(kNoiseGateDragLow, kNoiseGateDragHigh);
    // The threshold's edit handler decides whether the dragged value is taken.
    connect(gate.plot, &TransferPlot::markerDragged, this, [this](int marker, double db) {
        QSpinBox* threshold = marker == 0 ? ui->spinBox_NOISEGATE_THlow : ui->spinBox_NOISEGATE_THhigh;
        threshold->setValue(int(db));
    });
    ui->spinBox_NOISEGATE_THlow->setValue(int(kInitialThLowDb));
    ui->spinBox_NOISEGATE_THhigh->setValue(int(kInitialThHighDb));
    gate.grid = noiseGateGrid();
    gate.lowCurve = gate.grid;
    gate.highCurve = gate.grid;
    gate.plot->setCurve(0, gate.grid, gate.lowCurve);
    gate.plot->setCurve(1, gate.grid, gate.highCurve);
    gate.plot->redraw();
    // The form's plot areas and the block plots draw only when their block is on show.
    for (QCustomPlot* plot : findChildren<QCustomPlot*>())
        holdReplotsWhileHidden(plot);
    letPlotsShrink();
    connect(m_model, &DynamicsModel::dynamicsChanged, this, &DrcPage::followModel);
}

void DrcPage::letPlotsShrink()
{
    // Each block's plot fills its page below the controls, down to a height that still shows
    // the axes and the markers, and up to the form's own height; the page asks only for that
    // smaller height, so a small screen shows the whole plot before anything scrolls.
    static constexpr int kMinPlotHeight = 180; // px
    static constexpr int kBottomMargin = 5; // px
    for (TransferPlot* plot : findChildren<TransferPlot*>()) {
        QWidget* area = plot->parentWidget();
        QWidget* page = area->parentWidget();
        const int formHeight = area->height();
        area->resize(area->width(), kMinPlotHeight);
        plot->resize(area->size());
        auto* follow = new ResizeFollower(page, [area, plot, page, formHeight] {
            const int height = qBound(kMinPlotHeight, page->height() - area->y() - kBottomMargin, formHeight);
            if (area->height() == height)
                return;
            area->resize(area->width(), height);
            plot->resize(area->size());
            plot->replot();
        });
        page->installEventFilter(follow);
    }
}

DrcPage::~DrcPage()
{
    delete ui;
}

void DrcPage::buildSelector()
{
    m_selectorButtons = { ui->pushButton_noisegate, ui->pushButton_limiter, ui->pushButton_agc, ui->pushButton_expander,
        ui->pushButton_compressor };
    m_selectorMapper = new QSignalMapper(this);
    for (int i = 0; i < m_selectorButtons.size(); ++i) {
        QPushButton* button = m_selectorButtons.at(i);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        connect(button, &QPushButton::clicked, m_selectorMapper, qOverload<>(&QSignalMapper::map));
        m_selectorMapper->setMapping(button, i);
    }
    connect(m_selectorMapper, &QSignalMapper::mappedInt, ui->stackedWidget, &QStackedWidget::setCurrentIndex);
}

// A drag puts the marker where the pointer is and hands the position to the point control,
// whose edit handler snaps the marker to the control's value and redraws. When the control's
// value does not change the marker keeps the unrounded position without a redraw until the
// block is next drawn. The release hands the marker's position to the control once more.
void DrcPage::setUpMarkerBlock(MarkerBlock& block, TransferPlot* plot, const QVector<double>& grid, double lowestDragDb)
{
    block.plot = plot;
    plot->setDragRange(lowestDragDb, kDragHigh);
    block.grid = grid;
    block.curve = grid;
    showCurve(block);
    connect(plot, &TransferPlot::markerDragged, this, [&block](int, double db) { setPointControl(block, db); });
    connect(plot, &TransferPlot::dragFinished, this, [&block](int, double db) { setPointControl(block, db); });
}

// The load's rules live in the core (loadDrcControls); here the controls are set with their
// signals blocked, the markers the load moved are placed, each block is drawn once as the
// load left it, and the rewritten words go to the image without any device traffic.
void DrcPage::showFromModel()
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    const DrcWords stored = m_model->words();
    const DrcLoad load = loadDrcControls(stored, shownControls(), formRanges());

    showControls(load.controls);
    if (load.thLowMarker)
        m_noiseGate.plot->setMarker(0, *load.thLowMarker);
    if (load.thHighMarker)
        m_noiseGate.plot->setMarker(1, *load.thHighMarker);
    if (load.noiseGateDrawn)
        drawNoiseGate(*load.noiseGateDrawn);
    if (load.limiterMarker) {
        m_limiter.plot->setMarker(0, *load.limiterMarker);
        redrawLimiter();
    }
    m_model->normaliseForShow(load.words, this);
}

// The stored controls, each with what it shows and the range it clamps to.
struct DrcPage::StoredControls {
    struct Whole {
        QSpinBox* box;
        int DrcControls::*value;
        DrcRange DrcRanges::*range;
    };
    QVector<Whole> whole;
    QVector<QPair<QPushButton*, bool DrcControls::*>> buttons;
};

DrcPage::StoredControls DrcPage::storedControls() const
{
    StoredControls s;
    const auto whole = [&s](QSpinBox* box, int DrcControls::*value, DrcRange DrcRanges::*range) {
        s.whole.append({ box, value, range });
    };
    whole(ui->spinBox_NOISEGATE_THlow, &DrcControls::thLow, &DrcRanges::thLow);
    whole(ui->spinBox_NOISEGATE_THhigh, &DrcControls::thHigh, &DrcRanges::thHigh);
    whole(ui->spinBox_NOISEGATE_GateVol, &DrcControls::gateVol, &DrcRanges::gateVol);
    whole(ui->spinBox_NOISEGATE_AT, &DrcControls::noiseGateAttack, &DrcRanges::noiseGateAttack);
    whole(ui->spinBox_NOISEGATE_RT, &DrcControls::noiseGateRelease, &DrcRanges::noiseGateRelease);
    whole(ui->spinBox_NOISEGATE_noiseT, &DrcControls::detectTime, &DrcRanges::detectTime);
    whole(ui->spinBox_LIMTER_AT, &DrcControls::limiterAttack, &DrcRanges::limiterAttack);
    whole(ui->spinBox_LIMTER_RT, &DrcControls::limiterRelease, &DrcRanges::limiterRelease);
    s.buttons = { { ui->pushButton_NOISEGATE_EN, &DrcControls::noiseGateEnable },
        { ui->pushButton_LIMTER_EN, &DrcControls::limiterEnable },
        { ui->pushButton_LIMTER_SOFT, &DrcControls::limiterSoft } };
    return s;
}

DrcControls DrcPage::shownControls() const
{
    const StoredControls s = storedControls();
    DrcControls c;
    for (const auto& w : s.whole)
        c.*w.value = w.box->value();
    for (const auto& b : s.buttons)
        c.*b.second = b.first->isChecked();
    c.limiterPoint = ui->doubleSpinBox_LIMTER_point->value();
    return c;
}

void DrcPage::showControls(const DrcControls& c)
{
    const StoredControls s = storedControls();
    for (const auto& w : s.whole) {
        const QSignalBlocker blocker(w.box);
        w.box->setValue(c.*w.value);
    }
    for (const auto& b : s.buttons) {
        const QSignalBlocker blocker(b.first);
        b.first->setChecked(c.*b.second);
    }
    const QSignalBlocker blocker(ui->doubleSpinBox_LIMTER_point);
    ui->doubleSpinBox_LIMTER_point->setValue(c.limiterPoint);
}

// The form holds the ranges; the load clamps as the controls do.
DrcRanges DrcPage::formRanges() const
{
    DrcRanges r;
    for (const auto& w : storedControls().whole)
        r.*w.range = DrcRange { double(w.box->minimum()), double(w.box->maximum()) };
    const QDoubleSpinBox* point = ui->doubleSpinBox_LIMTER_point;
    r.limiterPoint = DrcRange { point->minimum(), point->maximum() };
    return r;
}

void DrcPage::showSection(int section)
{
    ui->stackedWidget->setCurrentIndex(section);
}

bool DrcPage::followsOutsideChanges() const
{
    return isVisible();
}

void DrcPage::storeField(DrcField field, int value)
{
    const QScopedValueRollback<std::optional<DrcField>> editing(m_editing, field);
    m_model->setField(field, value, this);
}

// The page's own edit is drawn once it is stored; a change from elsewhere repaints the page
// when it is on screen, otherwise the window repaints it when it comes on show.
void DrcPage::followModel()
{
    if (m_showing)
        return; // its own normalisation, drawn by showFromModel()
    if (m_editing)
        drawEdit(*m_editing);
    else if (followsOutsideChanges())
        showFromModel();
}

// The threshold and point controls hold what was stored (the limiter's to 0.1 dB, stored in
// whole dB); the markers and curves follow them.
void DrcPage::drawEdit(DrcField field)
{
    switch (field) {
    case DrcField::NoiseGateThLow:
    case DrcField::NoiseGateThHigh: {
        const bool low = field == DrcField::NoiseGateThLow;
        m_noiseGate.plot->setMarker(
            low ? 0 : 1, (low ? ui->spinBox_NOISEGATE_THlow : ui->spinBox_NOISEGATE_THhigh)->value());
        redrawNoiseGate();
        break;
    }
    case DrcField::NoiseGateGateVol:
        redrawNoiseGate();
        break;
    case DrcField::LimiterPoint:
        m_limiter.plot->setMarker(0, ui->doubleSpinBox_LIMTER_point->value());
        redrawLimiter();
        break;
    case DrcField::LimiterSoft:
        redrawLimiter();
        break;
    default:
        break; // enables and times draw nothing
    }
}

// --- curves ---

void DrcPage::showCurve(const MarkerBlock& block)
{
    block.plot->setCurve(0, block.grid, block.curve);
    block.plot->redraw();
}

void DrcPage::redrawLimiter()
{
    MarkerBlock& b = m_limiter;
    limiterCurve(b.grid, b.curve, float(b.plot->marker(0)), ui->pushButton_LIMTER_SOFT->isChecked());
    showCurve(b);
}

void DrcPage::redrawCompressor()
{
    MarkerBlock& b = m_compressor;
    compressorCurve(b.grid, b.curve, float(b.plot->marker(0)), float(ui->spinBox_C_ratio->value()),
        ui->pushButton_companderSOFT->isChecked());
    showCurve(b);
}

void DrcPage::redrawExpander()
{
    MarkerBlock& b = m_expander;
    // The expander's ratio control is a percentage.
    expanderCurve(b.grid, b.curve, float(b.plot->marker(0)), float(ui->spinBox_E_ratio->value()) / 100.0f,
        ui->pushButton_expanderSOFT->isChecked());
    showCurve(b);
}

void DrcPage::redrawAgc()
{
    MarkerBlock& b = m_agc;
    agcCurve(b.grid, b.curve, float(b.plot->marker(0)), float(ui->spinBox_ratio_agc->value()),
        float(ui->doubleSpinBox_gmax_agc->value()));
    showCurve(b);
}

void DrcPage::redrawNoiseGate()
{
    drawNoiseGate({ ui->spinBox_NOISEGATE_THlow->value(), ui->spinBox_NOISEGATE_THhigh->value(),
        ui->spinBox_NOISEGATE_GateVol->value() });
}

void DrcPage::drawNoiseGate(const NoiseGateDrawing& levels)
{
    NoiseGateBlock& b = m_noiseGate;
    noiseGateCurves(b.grid, b.lowCurve, b.highCurve, float(levels.thLow), float(levels.thHigh), float(levels.gateVol));
    b.plot->setCurve(0, b.grid, b.lowCurve);
    b.plot->setCurve(1, b.grid, b.highCurve);
    b.plot->redraw();
}

// --- noise gate edits ---

void DrcPage::on_pushButton_NOISEGATE_EN_clicked(bool checked)
{
    storeField(DrcField::NoiseGateEnable, checked ? 1 : 0);
}

// A threshold edit that would break THlow < THhigh is refused: nothing is stored, sent or
// redrawn, and the control keeps showing the refused value.
void DrcPage::on_spinBox_NOISEGATE_THlow_valueChanged(int value)
{
    if (ui->spinBox_NOISEGATE_THhigh->value() <= value)
        return;
    storeField(DrcField::NoiseGateThLow, value);
}

void DrcPage::on_spinBox_NOISEGATE_THhigh_valueChanged(int value)
{
    if (ui->spinBox_NOISEGATE_THlow->value() >= value)
        return;
    storeField(DrcField::NoiseGateThHigh, value);
}

void DrcPage::on_spinBox_NOISEGATE_GateVol_valueChanged(int value)
{
    storeField(DrcField::NoiseGateGateVol, value);
}

void DrcPage::on_spinBox_NOISEGATE_AT_valueChanged(int value)
{
    storeField(DrcField::NoiseGateAttack, value);
}

void DrcPage::on_spinBox_NOISEGATE_RT_valueChanged(int value)
{
    storeField(DrcField::NoiseGateRelease, value);
}

void DrcPage::on_spinBox_NOISEGATE_noiseT_valueChanged(int value)
{
    storeField(DrcField::NoiseGateDetectTime, value);
}

// --- limiter edits ---

void DrcPage::on_pushButton_LIMTER_EN_clicked(bool checked)
{
    storeField(DrcField::LimiterEnable, checked ? 1 : 0);
}

void DrcPage::on_pushButton_LIMTER_SOFT_clicked(bool checked)
{
    storeField(DrcField::LimiterSoft, checked ? 1 : 0);
}

void DrcPage::on_doubleSpinBox_LIMTER_point_valueChanged(double value)
{
    storeField(DrcField::LimiterPoint, limiterPointWholeDb(value));
}

void DrcPage::on_spinBox_LIMTER_AT_valueChanged(int value)
{
    storeField(DrcField::LimiterAttack, value);
}

void DrcPage::on_spinBox_LIMTER_RT_valueChanged(int value)
{
    storeField(DrcField::LimiterRelease, value);
}

// --- compressor, expander and AGC edits: drawn only, never stored ---

void DrcPage::on_spinBox_C_point_valueChanged(int value)
{
    m_compressor.plot->setMarker(0, value);
    redrawCompressor();
}

void DrcPage::on_spinBox_C_ratio_valueChanged(int)
{
    redrawCompressor();
}

void DrcPage::on_pushButton_companderSOFT_clicked(bool)
{
    redrawCompressor();
}

void DrcPage::on_spinBox_E_point_valueChanged(int value)
{
    m_expander.plot->setMarker(0, value);
    redrawExpander();
}

void DrcPage::on_spinBox_E_ratio_valueChanged(int)
{
    redrawExpander();
}

void DrcPage::on_pushButton_expanderSOFT_clicked(bool)
{
    redrawExpander();
}

void DrcPage::on_spinBox_point_agc_valueChanged(int value)
{
    m_agc.plot->setMarker(0, value);
    redrawAgc();
}

void DrcPage::on_spinBox_ratio_agc_valueChanged(int)
{
    redrawAgc();
}

void DrcPage::on_doubleSpinBox_gmax_agc_valueChanged(double)
{
    redrawAgc();
}

// The limiter's control rounds to 0.1 dB itself; the whole-dB controls truncate toward zero.
void DrcPage::setPointControl(MarkerBlock& block, double db)
{
    if (block.decimalPoint)
        block.decimalPoint->setValue(db);
    else
        block.wholePoint->setValue(int(db));
}
