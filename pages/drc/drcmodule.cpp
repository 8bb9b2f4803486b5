/*
 * Drives a dialog of five dynamics blocks (noise gate, limiter, compressor, expander, AGC), each
 * drawn on its own plot as a transfer curve with draggable markers, with exclusive buttons
 * choosing the page of a stacked widget. A control edit reaches its valueChanged or clicked
 * handler, which moves the marker, recomputes the curve from the controls and, for noise gate and
 * limiter fields only, writes the field into its word of the codec session through storeField. A
 * marker drag never stores by itself: it sets the point or threshold control, whose handler does
 * the rest. loadFromImage sets the stored controls from the session while m_repainting is set, so
 * those same handlers write back with setImageWords instead of store.
 */
#include "drcmodule.h"
#include "ui_drcmodule.h"

#include "codecsession.h"
#include "markergeometry.h"
#include "transfercurves.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalMapper>
#include <qcustomplot.h>

namespace
{
// Where every marker starts, whatever its block's control shows: the curves start as the
// identity line and take their real shape at their first redraw.
constexpr double kInitialMarkerDb = -10.0;
constexpr double kInitialThLowDb = -70.0;
constexpr double kInitialThHighDb = -50.0;

// Diameter of the circle drawn for each marker, in pixels.
constexpr int kMarkerSize = 25; // pixels
constexpr int kPenWidth = 2;

// Dragging bounds in dB.
constexpr double kLimiterDragLow = -40.0;
// Lowest drag position for the compressor, expander and AGC markers; kDragHigh is the highest for
// all four single-marker blocks.
constexpr double kLevelDragLow = -80.0;
constexpr double kDragHigh = -0.5;
constexpr double kNoiseGateDragLow = -100.0;
constexpr double kNoiseGateDragHigh = -20.0;

// The pointer position in plot units, taken to the nearest whole pixel first.
QPointF plotPosition(const QCustomPlot* plot, const QMouseEvent* event)
{
    // Rounding to a whole pixel before converting means a press and a move at the same screen
    // point give the same plot coordinates.
    const QPointF p = event->localPos();
    return { plot->xAxis->pixelToCoord(nearestPixel(p.x())), plot->yAxis->pixelToCoord(nearestPixel(p.y())) };
}

double plotX(const QCustomPlot* plot, const QMouseEvent* event)
{
    return plot->xAxis->pixelToCoord(nearestPixel(event->localPos().x()));
}
} // namespace

DrcModule::DrcModule(CodecSession& session, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DrcModule)
    , m_session(session)
{
    ui->setupUi(this);
    // Selector index i shows stacked page i, so the button order in buildSelector must match the
    // page order of the form.
    buildSelector();

    // Only the noise gate and the limiter can be reached; the other blocks' pages stay
    // reachable through PushButtonChange.
    ui->pushButton_noisegate->setChecked(true);
    // Page 0 is the noise gate's, matching the first selector button checked just above.
    ui->stackedWidget->setCurrentIndex(0);
    ui->pushButton_agc->hide();
    ui->pushButton_expander->hide();
    ui->pushButton_compressor->hide();

    // Each block gets one marker graph plus its curve graphs; the range applies to both axes, so
    // the marker can sit on the identity line.
    m_limiter.plot = buildPlot(ui->LimiterPlot, QCPRange(-45, 5), QColor(255, 170, 0), 1);
    connect(m_limiter.plot, &QCustomPlot::mousePress, this, &DrcModule::LimiterPressEvent);
    connect(m_limiter.plot, &QCustomPlot::mouseMove, this, &DrcModule::LimiterMoveEvent);
    connect(m_limiter.plot, &QCustomPlot::mouseRelease, this, &DrcModule::LimiterReleaseEvent);
    m_compressor.plot = buildPlot(ui->CompanderPlot, QCPRange(-85, 5), QColor(0, 170, 0), 1);
    connect(m_compressor.plot, &QCustomPlot::mousePress, this, &DrcModule::CompanderPressEvent);
    connect(m_compressor.plot, &QCustomPlot::mouseMove, this, &DrcModule::CompanderMoveEvent);
    connect(m_compressor.plot, &QCustomPlot::mouseRelease, this, &DrcModule::CompanderReleaseEvent);
    m_expander.plot = buildPlot(ui->ExpanderPlot, QCPRange(-85, 5), QColor(85, 170, 255), 1);
    connect(m_expander.plot, &QCustomPlot::mousePress, this, &DrcModule::ExpanderPressEvent);
    connect(m_expander.plot, &QCustomPlot::mouseMove, this, &DrcModule::ExpanderMoveEvent);
    connect(m_expander.plot, &QCustomPlot::mouseRelease, this, &DrcModule::ExpanderReleaseEvent);
    m_agc.plot = buildPlot(ui->AgcPlot, QCPRange(-85, 5), QColor(216, 123, 255), 1);
    connect(m_agc.plot, &QCustomPlot::mousePress, this, &DrcModule::AgcPressEvent);
    connect(m_agc.plot, &QCustomPlot::mouseMove, this, &DrcModule::AgcMoveEvent);
    connect(m_agc.plot, &QCustomPlot::mouseRelease, this, &DrcModule::AgcReleaseEvent);
    // Two curve graphs: graph 1 takes the low-threshold curve and graph 2 the high one, as
    // redrawNoiseGate expects.
    m_noiseGate.plot = buildPlot(ui->NoisegatePlot, QCPRange(-105, -15), QColor(255, 0, 127), 2);
    connect(m_noiseGate.plot, &QCustomPlot::mousePress, this, &DrcModule::NoisegatePressEvent);
    connect(m_noiseGate.plot, &QCustomPlot::mouseMove, this, &DrcModule::NoisegateMoveEvent);
    connect(m_noiseGate.plot, &QCustomPlot::mouseRelease, this, &DrcModule::NoisegateReleaseEvent);

    // setPointControl uses decimalPoint when it is set, so only the limiter's control takes a
    // fractional position.
    m_limiter.decimalPoint = ui->doubleSpinBox_LIMTER_point;
    m_limiter.lowestDrag = kLimiterDragLow;
    m_limiter.highestDrag = kDragHigh;
    m_compressor.wholePoint = ui->spinBox_C_point;
    m_expander.wholePoint = ui->spinBox_E_point;
    m_agc.wholePoint = ui->spinBox_point_agc;
    for (MarkerBlock* block : { &m_compressor, &m_expander, &m_agc }) {
        block->lowestDrag = kLevelDragLow;
        block->highestDrag = kDragHigh;
    }

    // curve starts as a copy of grid, so each plot first shows the straight identity line with its
    // marker at -10 dB.
    fillMarkerBlock(m_limiter, limiterGrid(), kInitialMarkerDb);
    fillMarkerBlock(m_compressor, levelGrid(), kInitialMarkerDb);
    fillMarkerBlock(m_expander, levelGrid(), kInitialMarkerDb);
    fillMarkerBlock(m_agc, levelGrid(), kInitialMarkerDb);

    ui->spinBox_NOISEGATE_THlow->setValue(int(kInitialThLowDb));
    ui->spinBox_NOISEGATE_THhigh->setValue(int(kInitialThHighDb));
    // Index 0 is THlow and index 1 THhigh; the threshold handlers and NoisegateMoveEvent rely on
    // this order.
    m_noiseGate.markerX = { kInitialThLowDb, kInitialThHighDb };
    m_noiseGate.markerY = m_noiseGate.markerX;
    m_noiseGate.grid = noiseGateGrid();
    m_noiseGate.lowCurve = m_noiseGate.grid;
    m_noiseGate.highCurve = m_noiseGate.grid;
    m_noiseGate.plot->graph(0)->setData(m_noiseGate.markerX, m_noiseGate.markerY);
    m_noiseGate.plot->graph(1)->setData(m_noiseGate.grid, m_noiseGate.lowCurve, true);
    m_noiseGate.plot->graph(2)->setData(m_noiseGate.grid, m_noiseGate.highCurve, true);
    m_noiseGate.plot->replot();
}

DrcModule::~DrcModule()
{
    // The plots are children of the form's plot areas, so Qt deletes them with the form; only ui
    // is owned here.
    delete ui;
}

void DrcModule::buildSelector()
{
    m_selectorButtons = { ui->pushButton_noisegate, ui->pushButton_limiter, ui->pushButton_agc, ui->pushButton_expander,
        ui->pushButton_compressor };
    // The mapper is a child of the dialog and lives as long as it.
    m_selectorMapper = new QSignalMapper(this);
    for (int i = 0; i < m_selectorButtons.size(); ++i) {
        QPushButton* button = m_selectorButtons.at(i);
        button->setCheckable(true);
        // Auto-exclusive checkable buttons in the same parent act as a radio group: checking one
        // clears the others.
        button->setAutoExclusive(true);
        connect(button, &QPushButton::clicked, m_selectorMapper, qOverload<>(&QSignalMapper::map));
        m_selectorMapper->setMapping(button, i);
    }
    // A click is mapped to the button's index and goes straight to setCurrentIndex; no handler of
    // this class runs.
    connect(m_selectorMapper, &QSignalMapper::mappedInt, ui->stackedWidget, &QStackedWidget::setCurrentIndex);
}

// The plot area from the form only hosts the plot that is drawn and receives the mouse.
QCustomPlot* DrcModule::buildPlot(QWidget* area, const QCPRange& range, const QColor& curveColour, int curveCount)
{
    // Parented to the area, so it is drawn inside it and deleted with it.
    auto* plot = new QCustomPlot(area);
    plot->setBackground(QBrush(Qt::black));
    plot->resize(area->size());

    QFont tickFont(QStringLiteral("Microsoft YaHei"), 10, QFont::ExtraBold, false);
    for (QCPAxis* axis : { plot->xAxis, plot->yAxis }) {
        axis->setBasePen(QPen(Qt::white, 1));
        axis->setTickLabelFont(tickFont);
        axis->setTickLabelColor(Qt::white);
        axis->setRange(range);
    }
    plot->xAxis->setLabel(QStringLiteral("增益"));
    plot->xAxis->setLabelColor(Qt::white);

    // Graph 0 is always the marker graph: a scatter with no connecting lines. fillMarkerBlock,
    // showCurve and redrawNoiseGate address it by that index.
    QCPGraph* marker = plot->addGraph();
    marker->setLineStyle(QCPGraph::lsNone);
    marker->setPen(QPen(Qt::red, kPenWidth));
    marker->setBrush(QBrush(Qt::red));
    marker->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::red, kPenWidth), QBrush(Qt::red), kMarkerSize));

    for (int i = 0; i < curveCount; ++i) {
        QCPGraph* curve = plot->addGraph();
        // Alpha 0 makes the fill invisible; only the pen line shows.
        curve->setBrush(QBrush(QColor(255, 85, 0, 0)));
        curve->setPen(QPen(curveColour, kPenWidth));
    }
    return plot;
}

void DrcModule::fillMarkerBlock(MarkerBlock& block, const QVector<double>& grid, double markerDb)
{
    // Marker x and y are equal so the marker lies on the identity line.
    block.markerX = { markerDb };
    block.markerY = { markerDb };
    block.grid = grid;
    block.curve = grid;
    block.plot->graph(0)->setData(block.markerX, block.markerY);
    block.plot->graph(1)->setData(block.grid, block.curve, true);
    block.plot->replot();
}

void DrcModule::loadFromImage()
{
    // Held true until the method returns, so every handler that setValue triggers here routes
    // storeField to setImageWords instead of store.
    const QScopedValueRollback<bool> repainting(m_repainting, true);
    const CodecSession& image = m_session;
    // Reads the word that holds the field and extracts just that field from it.
    auto field = [&image](DrcField f) { return drcFieldValue(image.word(drcFieldLayout(f).word), f); };

    // THhigh first: it is checked against the old THlow, and THlow then against the new THhigh.
    ui->pushButton_NOISEGATE_EN->setChecked(field(DrcField::NoiseGateEnable) != 0);
    // Example: controls at -70/-50, image holding -40/-30. THhigh first: -30 passes against -70,
    // then THlow -40 passes against -30. In the other order THlow -40 would be refused against the
    // old -50.
    ui->spinBox_NOISEGATE_THhigh->setValue(field(DrcField::NoiseGateThHigh));
    ui->spinBox_NOISEGATE_THlow->setValue(field(DrcField::NoiseGateThLow));
    ui->spinBox_NOISEGATE_GateVol->setValue(field(DrcField::NoiseGateGateVol));
    ui->spinBox_NOISEGATE_AT->setValue(field(DrcField::NoiseGateAttack));
    ui->spinBox_NOISEGATE_RT->setValue(field(DrcField::NoiseGateRelease));
    ui->spinBox_NOISEGATE_noiseT->setValue(field(DrcField::NoiseGateDetectTime));
    ui->pushButton_LIMTER_EN->setChecked(field(DrcField::LimiterEnable) != 0);
    ui->pushButton_LIMTER_SOFT->setChecked(field(DrcField::LimiterSoft) != 0);
    // The field value is whole dB; the control's handler moves the marker, redraws and writes the
    // field back.
    ui->doubleSpinBox_LIMTER_point->setValue(field(DrcField::LimiterPoint));
    ui->spinBox_LIMTER_AT->setValue(field(DrcField::LimiterAttack));
    ui->spinBox_LIMTER_RT->setValue(field(DrcField::LimiterRelease));
}

void DrcModule::PushButtonChange(int eIndex)
{
    ui->stackedWidget->setCurrentIndex(eIndex);
}

void DrcModule::storeField(DrcField field, int value)
{
    // The whole word is read and only this field replaced, so the other fields sharing the word
    // keep their values.
    const int index = drcFieldLayout(field).word;
    const uint32_t word = withDrcField(m_session.word(index), field, value);
    if (m_repainting)
        m_session.setImageWords(index, { word }, this);
    else
        m_session.store(index, word, this);
}

// --- curves ---

void DrcModule::showCurve(QCustomPlot* plot, const QVector<double>& markerX, const QVector<double>& markerY,
    const QVector<double>& grid, const QVector<double>& curve)
{
    plot->graph(0)->setData(markerX, markerY);
    plot->graph(1)->setData(grid, curve, true);
    plot->replot();
}

void DrcModule::moveMarker(MarkerBlock& block, double db)
{
    block.markerX[0] = db;
    block.markerY[0] = db;
}

void DrcModule::redrawLimiter()
{
    MarkerBlock& b = m_limiter;
    // The curve is rebuilt in place over the same grid from the marker position and the soft
    // button's state.
    limiterCurve(b.grid, b.curve, float(b.markerX[0]), ui->pushButton_LIMTER_SOFT->isChecked());
    showCurve(b.plot, b.markerX, b.markerY, b.grid, b.curve);
}

void DrcModule::redrawCompressor()
{
    MarkerBlock& b = m_compressor;
    compressorCurve(b.grid, b.curve, float(b.markerX[0]), float(ui->spinBox_C_ratio->value()),
        ui->pushButton_companderSOFT->isChecked());
    showCurve(b.plot, b.markerX, b.markerY, b.grid, b.curve);
}

void DrcModule::redrawExpander()
{
    // A ratio control showing 150 reaches expanderCurve as 1.5.
    MarkerBlock& b = m_expander;
    // The expander's ratio control is a percentage.
    expanderCurve(b.grid, b.curve, float(b.markerX[0]), float(ui->spinBox_E_ratio->value()) / 100.0f,
        ui->pushButton_expanderSOFT->isChecked());
    showCurve(b.plot, b.markerX, b.markerY, b.grid, b.curve);
}

void DrcModule::redrawAgc()
{
    MarkerBlock& b = m_agc;
    agcCurve(b.grid, b.curve, float(b.markerX[0]), float(ui->spinBox_ratio_agc->value()),
        float(ui->doubleSpinBox_gmax_agc->value()));
    showCurve(b.plot, b.markerX, b.markerY, b.grid, b.curve);
}

void DrcModule::redrawNoiseGate()
{
    NoiseGateBlock& b = m_noiseGate;
    // The curves come from the threshold and volume controls, while the markers are drawn from
    // markerX and markerY.
    noiseGateCurves(b.grid, b.lowCurve, b.highCurve, float(ui->spinBox_NOISEGATE_THlow->value()),
        float(ui->spinBox_NOISEGATE_THhigh->value()), float(ui->spinBox_NOISEGATE_GateVol->value()));
    b.plot->graph(0)->setData(b.markerX, b.markerY);
    b.plot->graph(1)->setData(b.grid, b.lowCurve, true);
    b.plot->graph(2)->setData(b.grid, b.highCurve, true);
    b.plot->replot();
}

// --- noise gate edits ---

void DrcModule::on_pushButton_NOISEGATE_EN_clicked(bool checked)
{
    storeField(DrcField::NoiseGateEnable, checked ? 1 : 0);
}

// A threshold edit that would break THlow < THhigh is refused: nothing is stored, sent or
// redrawn, and the control keeps showing the refused value.
void DrcModule::on_spinBox_NOISEGATE_THlow_valueChanged(int value)
{
    // Equal thresholds are refused too: with THhigh at -50, THlow set to -50 returns here.
    if (ui->spinBox_NOISEGATE_THhigh->value() <= value)
        return;
    // The marker moves before the redraw so the plot shows it at the accepted threshold; the field
    // is stored last.
    m_noiseGate.markerX[0] = value;
    m_noiseGate.markerY[0] = value;
    redrawNoiseGate();
    storeField(DrcField::NoiseGateThLow, value);
}

void DrcModule::on_spinBox_NOISEGATE_THhigh_valueChanged(int value)
{
    if (ui->spinBox_NOISEGATE_THlow->value() >= value)
        return;
    m_noiseGate.markerX[1] = value;
    m_noiseGate.markerY[1] = value;
    redrawNoiseGate();
    storeField(DrcField::NoiseGateThHigh, value);
}

void DrcModule::on_spinBox_NOISEGATE_GateVol_valueChanged(int value)
{
    redrawNoiseGate();
    storeField(DrcField::NoiseGateGateVol, value);
}

void DrcModule::on_spinBox_NOISEGATE_AT_valueChanged(int value)
{
    storeField(DrcField::NoiseGateAttack, value);
}

void DrcModule::on_spinBox_NOISEGATE_RT_valueChanged(int value)
{
    storeField(DrcField::NoiseGateRelease, value);
}

void DrcModule::on_spinBox_NOISEGATE_noiseT_valueChanged(int value)
{
    storeField(DrcField::NoiseGateDetectTime, value);
}

// --- limiter edits ---

void DrcModule::on_pushButton_LIMTER_EN_clicked(bool checked)
{
    storeField(DrcField::LimiterEnable, checked ? 1 : 0);
}

void DrcModule::on_pushButton_LIMTER_SOFT_clicked(bool checked)
{
    // When clicked fires the button is already toggled, so redrawLimiter reads the new soft
    // setting.
    redrawLimiter();
    storeField(DrcField::LimiterSoft, checked ? 1 : 0);
}

void DrcModule::on_doubleSpinBox_LIMTER_point_valueChanged(double value)
{
    moveMarker(m_limiter, value);
    redrawLimiter();
    // The field holds whole dB, so limiterPointWholeDb turns the 0.1 dB control value into it; the
    // marker keeps the finer value.
    storeField(DrcField::LimiterPoint, limiterPointWholeDb(value));
}

void DrcModule::on_spinBox_LIMTER_AT_valueChanged(int value)
{
    storeField(DrcField::LimiterAttack, value);
}

void DrcModule::on_spinBox_LIMTER_RT_valueChanged(int value)
{
    storeField(DrcField::LimiterRelease, value);
}

// --- compressor, expander and AGC edits: drawn only, never stored ---

void DrcModule::on_spinBox_C_point_valueChanged(int value)
{
    // Only the plot changes; these blocks have no stored fields.
    moveMarker(m_compressor, value);
    redrawCompressor();
}

void DrcModule::on_spinBox_C_ratio_valueChanged(int)
{
    redrawCompressor();
}

void DrcModule::on_pushButton_companderSOFT_clicked(bool)
{
    redrawCompressor();
}

void DrcModule::on_spinBox_E_point_valueChanged(int value)
{
    moveMarker(m_expander, value);
    redrawExpander();
}

void DrcModule::on_spinBox_E_ratio_valueChanged(int)
{
    redrawExpander();
}

void DrcModule::on_pushButton_expanderSOFT_clicked(bool)
{
    redrawExpander();
}

void DrcModule::on_spinBox_point_agc_valueChanged(int value)
{
    moveMarker(m_agc, value);
    redrawAgc();
}

void DrcModule::on_spinBox_ratio_agc_valueChanged(int)
{
    redrawAgc();
}

void DrcModule::on_doubleSpinBox_gmax_agc_valueChanged(double)
{
    redrawAgc();
}

// --- marker dragging ---

void DrcModule::pressMarker(MarkerBlock& block, QMouseEvent* event)
{
    // Only the left button can start a drag.
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF p = plotPosition(block.plot, event);
    // A press too far from the marker leaves dragging false, so later moves are ignored until the
    // next press.
    if (withinGrabWindow(p.x(), p.y(), block.markerX[0], block.markerY[0]))
        block.dragging = true;
}

// The point control's edit handler snaps the marker to the control's value and redraws.
// When the control's value does not change the marker keeps the unrounded position
// without a redraw until the block is next drawn.
void DrcModule::dragMarker(MarkerBlock& block, QMouseEvent* event)
{
    if (!block.dragging)
        return;
    const double x = plotX(block.plot, event);
    // A pointer outside the block's bounds leaves the marker at its last accepted place: for the
    // limiter, x at -0.2 is beyond kDragHigh and ignored.
    if (x < block.lowestDrag || x > block.highestDrag)
        return;
    moveMarker(block, x);
    // Example: a compressor drag to -23.6 puts the marker at -23.6 and the control at -23; its
    // handler then snaps the marker to -23 and redraws.
    setPointControl(block, x);
}

// Any button ends a drag. The control takes the marker's position once more; a release
// that ends no drag changes nothing, so a plain click cannot store the marker's position.
void DrcModule::releaseMarker(MarkerBlock& block)
{
    // dragging is cleared before the control is set, so nothing during that handler sees a drag
    // still running.
    const bool wasDragging = block.dragging;
    block.dragging = false;
    if (wasDragging)
        setPointControl(block, block.markerX[0]);
}

// The limiter's control rounds to 0.1 dB itself; the whole-dB controls truncate toward zero.
void DrcModule::setPointControl(MarkerBlock& block, double db)
{
    if (block.decimalPoint)
        block.decimalPoint->setValue(db);
    else
        block.wholePoint->setValue(int(db));
}

// These wrappers connect each plot's mouse signals to the shared helpers with that plot's block.
void DrcModule::LimiterPressEvent(QMouseEvent* event)
{
    pressMarker(m_limiter, event);
}

void DrcModule::LimiterMoveEvent(QMouseEvent* event)
{
    dragMarker(m_limiter, event);
}

void DrcModule::LimiterReleaseEvent(QMouseEvent*)
{
    releaseMarker(m_limiter);
}

void DrcModule::CompanderPressEvent(QMouseEvent* event)
{
    pressMarker(m_compressor, event);
}

void DrcModule::CompanderMoveEvent(QMouseEvent* event)
{
    dragMarker(m_compressor, event);
}

void DrcModule::CompanderReleaseEvent(QMouseEvent*)
{
    releaseMarker(m_compressor);
}

void DrcModule::ExpanderPressEvent(QMouseEvent* event)
{
    pressMarker(m_expander, event);
}

void DrcModule::ExpanderMoveEvent(QMouseEvent* event)
{
    dragMarker(m_expander, event);
}

void DrcModule::ExpanderReleaseEvent(QMouseEvent*)
{
    releaseMarker(m_expander);
}

void DrcModule::AgcPressEvent(QMouseEvent* event)
{
    pressMarker(m_agc, event);
}

void DrcModule::AgcMoveEvent(QMouseEvent* event)
{
    dragMarker(m_agc, event);
}

void DrcModule::AgcReleaseEvent(QMouseEvent*)
{
    releaseMarker(m_agc);
}

// The press picks the marker it aims at by a weighted distance and remembers the pick even
// when it starts no drag.
void DrcModule::NoisegatePressEvent(QMouseEvent* event)
{
    NoiseGateBlock& b = m_noiseGate;
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF p = plotPosition(b.plot, event);
    // The pick is kept in b.picked and used by every following move until the next left press.
    b.picked = pickNoiseGateMarker(p.x(), p.y(), b.markerX.constData(), b.markerY.constData());
    if (withinGrabWindow(p.x(), p.y(), b.markerX[b.picked], b.markerY[b.picked]))
        b.dragging = true;
}

// Moves are taken only while the markers are in order (in whole dB); a move that crosses
// the other marker is taken into the marker but refused by the threshold's edit handler,
// and every later move waits until an accepted threshold edit restores the order.
void DrcModule::NoisegateMoveEvent(QMouseEvent* event)
{
    NoiseGateBlock& b = m_noiseGate;
    if (!b.dragging)
        return;
    const double x = plotX(b.plot, event);
    if (x < kNoiseGateDragLow || x > kNoiseGateDragHigh)
        return;
    // Example: markers at -70 and -50, THhigh dragged to -75.3; THhigh's handler refuses -75, the
    // marker stays at -75.3, and int(-70) < int(-75.3) now fails, so all further moves stop here.
    if (!(int(b.markerX[0]) < int(b.markerX[1])))
        return;
    b.markerX[b.picked] = x;
    b.markerY[b.picked] = x;
    // The picked index chooses the threshold control; its handler decides whether the value is
    // stored.
    QSpinBox* threshold = b.picked == 0 ? ui->spinBox_NOISEGATE_THlow : ui->spinBox_NOISEGATE_THhigh;
    threshold->setValue(int(x));
}

void DrcModule::NoisegateReleaseEvent(QMouseEvent*)
{
    // Unlike releaseMarker, the release hands nothing to the threshold controls; only the moves
    // set them.
    m_noiseGate.dragging = false;
}
