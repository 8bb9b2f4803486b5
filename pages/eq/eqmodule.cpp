#include "eqmodule.h"
#include "ui_eqmodule.h"

#include "bandpick.h"
#include "codecsession.h"
#include "eqbanddesign.h"
#include "eqplotsurface.h"
#include "eqregisters.h"
#include "eqstore.h"
#include "filterdesign.h"
#include "frequencydisplay.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalMapper>
#include <QSlider>
#include <algorithm>

namespace
{
constexpr int kBandsInUse = EqRegisters::kBandsPerSet;
constexpr double kMinGainDb = -12.0;
constexpr double kMaxGainDb = 12.0;
constexpr double kResetQ = 0.7;
const QString kKiloHertz = QStringLiteral("kHz");

// The 15 controls named prefix + number, in column order.
template <typename T> QVector<T*> findColumns(const QObject* root, const QString& prefix, int firstNumber = 0)
{
    QVector<T*> controls;
    for (int n = 0; n < EqModule::kSlotCount; ++n) {
        T* control = root->findChild<T*>(prefix + QString::number(n + firstNumber));
        Q_ASSERT_X(control, "EqModule", qPrintable(prefix));
        controls << control;
    }
    return controls;
}

// One mapper per kind of control: column n reports as n to `slot`.
template <typename Control, typename Signal, typename Slot>
void mapColumns(EqModule* page, const QVector<Control*>& controls, Signal signal, Slot slot)
{
    auto* mapper = new QSignalMapper(page);
    for (int n = 0; n < controls.size(); ++n) {
        mapper->setMapping(controls[n], n);
        QObject::connect(controls[n], signal, mapper, qOverload<>(&QSignalMapper::map));
    }
    QObject::connect(mapper, &QSignalMapper::mappedInt, page, slot);
}

// RESET's frequency of band i: 2^i + 60 (i + 1) Hz, i.e. 61, 122, 184, 248, 316.
double resetFrequency(int band)
{
    return double((1 << band) + 60 * (band + 1));
}
} // namespace

EqModule::EqModule(CodecSession& session, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::EqModule)
    , m_session(session)
{
    ui->setupUi(this);
    // RESET below stores the defaults into the image without sending anything.
    const QScopedValueRollback<bool> repainting(m_repainting, true);

    m_frequency.fill(0.0, kSlotCount);
    m_gain.fill(0.0, kSlotCount);
    m_q.fill(0.0, kSlotCount);
    m_type.fill(0.0, kSlotCount);
    m_enabled.fill(1.0, kSlotCount);
    setUpPlot();
    setUpControls();

    const std::vector<double>& grid = frequencyGrid();
    m_x = QVector<double>(grid.begin(), grid.end());
    m_total.fill(0.0, m_x.size());
    m_responses.assign(kSlotCount, std::vector<double>(grid.size(), 0.0));

    m_bandCount = kBandsInUse;
    on_pushButton_reset_clicked();
}

EqModule::~EqModule()
{
    delete ui;
}

void EqModule::setUpPlot()
{
    m_plot = new EqPlotSurface(ui->eqPlot);
    // The surface paints its whole area, so the form's plot area behind it need not be drawn.
    m_plot->setAttribute(Qt::WA_OpaquePaintEvent);
    m_plot->setMouseTracking(true);
    connect(m_plot, &QCustomPlot::mousePress, this, &EqModule::myPressEvent);
    connect(m_plot, &QCustomPlot::mouseMove, this, &EqModule::myMoveEvent);
    connect(m_plot, &QCustomPlot::mouseRelease, this, &EqModule::myReleaseEvent);
    ui->eqPlot->installEventFilter(this);
    fitPlotSurface();
}

void EqModule::setUpControls()
{
    m_sliders = findColumns<QSlider>(this, QStringLiteral("Slider_Gain_"));
    m_gainBoxes = findColumns<QDoubleSpinBox>(this, QStringLiteral("spinBox_gain_"));
    m_frequencyBoxes = findColumns<QDoubleSpinBox>(this, QStringLiteral("spinBox_FRQ_"));
    m_qBoxes = findColumns<QDoubleSpinBox>(this, QStringLiteral("spinBox_QV_"));
    m_enButtons = findColumns<QPushButton>(this, QStringLiteral("pushButtonEN_"));
    m_groupBoxes = findColumns<QGroupBox>(this, QStringLiteral("groupBox_"), 1);
    // Indexed by filter type number.
    for (const char* name : { "pushButtonP_", "pushButtonLP_", "pushButtonHP_", "pushButtonLS_", "pushButtonHS_" })
        m_typeButtons << findColumns<QPushButton>(this, QLatin1String(name));

    mapColumns(this, m_sliders, &QSlider::valueChanged, &EqModule::SliderGainChange);
    mapColumns(this, m_gainBoxes, qOverload<double>(&QDoubleSpinBox::valueChanged), &EqModule::QSpinBoxGainChange);
    mapColumns(this, m_enButtons, &QPushButton::toggled, &EqModule::PushButtonEnChange);
    mapColumns(this, m_typeButtons[0], &QPushButton::toggled, &EqModule::PushButtonPChange);
    mapColumns(this, m_typeButtons[1], &QPushButton::toggled, &EqModule::PushButtonLPChange);
    mapColumns(this, m_typeButtons[2], &QPushButton::toggled, &EqModule::PushButtonHPChange);
    mapColumns(this, m_typeButtons[3], &QPushButton::toggled, &EqModule::PushButtonLSChange);
    mapColumns(this, m_typeButtons[4], &QPushButton::toggled, &EqModule::PushButtonHSChange);
    mapColumns(this, m_frequencyBoxes, qOverload<double>(&QDoubleSpinBox::valueChanged), &EqModule::QSpinBoxFRQChange);
    mapColumns(this, m_qBoxes, qOverload<double>(&QDoubleSpinBox::valueChanged), &EqModule::QSpinBoxQVChange);
}

int EqModule::currentSet() const
{
    return std::clamp(ui->comboBox_TYPE->currentIndex(), 0, EqRegisters::kSetCount - 1);
}

void EqModule::loadFromImage()
{
    const QScopedValueRollback<bool> repainting(m_repainting, true);
    const CodecSession& image = m_session;
    const int set = currentSet();

    ui->pushButton_ALLEN->setChecked(EqRegisters::allEnableOf(image.word(EqRegisters::headerWord(set))));
    for (int j = 0; j < m_bandCount; ++j) {
        setBandVisible(j, true);
        m_enButtons[j]->hide();
        const uint32_t gainFrequency = image.word(EqRegisters::gainFrequencyWord(set, j));
        const uint32_t qType = image.word(EqRegisters::qTypeWord(set, j));
        // Each control that changes runs its handler, which stores the value back as the
        // control holds it: Q to one decimal, everything clamped, frequency 0 as 15 Hz.
        m_qBoxes[j]->setValue(EqRegisters::qOf(qType));
        m_gainBoxes[j]->setValue(EqRegisters::gainOf(gainFrequency));
        setFrequencyControl(j, EqRegisters::frequencyOf(gainFrequency));
        // Types 5..7 name no filter: the band keeps its type.
        const int type = EqRegisters::typeOf(qType);
        if (type < EqRegisters::kTypeCount)
            m_typeButtons[type][j]->setChecked(true);
        updateBand(j);
    }
    for (int j = m_bandCount; j < kSlotCount; ++j) {
        setBandVisible(j, false);
        m_enButtons[j]->hide();
    }
    refreshCurve();
}

void EqModule::setBandVisible(int band, bool visible)
{
    m_plot->setBandLabelVisible(band, visible);
    m_sliders[band]->setVisible(visible);
    m_groupBoxes[band]->setVisible(visible);
    m_gainBoxes[band]->setVisible(visible);
    m_frequencyBoxes[band]->setVisible(visible);
    m_qBoxes[band]->setVisible(visible);
}

void EqModule::setFrequencyControl(int band, double frequencyHz)
{
    QDoubleSpinBox* box = m_frequencyBoxes[band];
    if (!box->suffix().contains(kKiloHertz)) {
        // Hertz mode: the box takes the value as it is; its handler runs if it changed.
        box->setValue(frequencyHz);
        return;
    }
    // Kilohertz mode: switching the box to " Hz", giving it the value at its two decimals and
    // letting the handler read that as hertz and switch back yields exactly this band value
    // and display, but re-lays out the page twice per call (a drag step). It also covers the
    // box already holding the same number (15.00 kHz asked for 15 Hz): no change would be
    // signalled and the box would read "15.00 Hz" over a band still at 15 kHz.
    const double held
        = std::clamp(QString::number(frequencyHz, 'f', box->decimals()).toDouble(), box->minimum(), box->maximum());
    applyFrequency(band, FrequencyDisplay::frequencyFromControl(held, false));
}

void EqModule::SliderGainChange(int eIndex)
{
    m_gainBoxes[eIndex]->setValue(m_sliders[eIndex]->value());
}

void EqModule::QSpinBoxGainChange(int eIndex)
{
    m_gain[eIndex] = m_gainBoxes[eIndex]->value();
    {
        // The slider mirrors whole dB, truncated toward zero: -3.5 dB shows as -3.
        const QSignalBlocker blocker(m_sliders[eIndex]);
        m_sliders[eIndex]->setValue(int(m_gain[eIndex]));
    }
    updateBand(eIndex);
    refreshCurve();
    if (isStoredSlot(eIndex))
        storeGainFrequency(
            m_session, this, !m_repainting, currentSet(), eIndex, GainFrequencyField::Gain, m_gain[eIndex]);
}

void EqModule::PushButtonEnChange(int eIndex)
{
    const bool on = m_enButtons[eIndex]->isChecked();
    m_enabled[eIndex] = on ? 1.0 : 0.0;
    m_plot->setBandLabelVisible(eIndex, on);
    m_sliders[eIndex]->setEnabled(on);
    m_frequencyBoxes[eIndex]->setEnabled(on);
    m_qBoxes[eIndex]->setEnabled(on);
    m_gainBoxes[eIndex]->setEnabled(on);
    updateBand(eIndex);
    refreshCurve();
}

void EqModule::typeButtonToggled(int band, QPushButton* button, int type)
{
    // The button being switched off by its checked neighbour: the neighbour does the work.
    if (!button->isChecked())
        return;
    m_type[band] = type;
    updateBand(band);
    refreshCurve();
    if (isStoredSlot(band))
        storeQType(m_session, this, !m_repainting, currentSet(), band, QTypeField::Type, m_type[band]);
}

void EqModule::PushButtonPChange(int eIndex)
{
    typeButtonToggled(eIndex, m_typeButtons[0][eIndex], 0);
}
void EqModule::PushButtonLPChange(int eIndex)
{
    typeButtonToggled(eIndex, m_typeButtons[1][eIndex], 1);
}
void EqModule::PushButtonHPChange(int eIndex)
{
    typeButtonToggled(eIndex, m_typeButtons[2][eIndex], 2);
}
void EqModule::PushButtonLSChange(int eIndex)
{
    typeButtonToggled(eIndex, m_typeButtons[3][eIndex], 3);
}
void EqModule::PushButtonHSChange(int eIndex)
{
    typeButtonToggled(eIndex, m_typeButtons[4][eIndex], 4);
}

void EqModule::QSpinBoxFRQChange(int eIndex)
{
    const QDoubleSpinBox* box = m_frequencyBoxes[eIndex];
    applyFrequency(eIndex, FrequencyDisplay::frequencyFromControl(box->value(), box->suffix().contains(kKiloHertz)));
}

void EqModule::applyFrequency(int band, double frequencyHz)
{
    QDoubleSpinBox* box = m_frequencyBoxes[band];
    m_frequency[band] = frequencyHz;
    {
        // Each of these setters re-lays out the page, so only what differs is set.
        const QSignalBlocker blocker(box);
        const FrequencyDisplay::Mode mode = FrequencyDisplay::modeFor(frequencyHz);
        if (box->minimum() != mode.minimum)
            box->setMinimum(mode.minimum);
        if (box->suffix() != QLatin1String(mode.suffix))
            box->setSuffix(QLatin1String(mode.suffix));
        if (box->decimals() != mode.decimals)
            box->setDecimals(mode.decimals);
        box->setValue(mode.value);
    }
    updateBand(band);
    refreshCurve();
    if (isStoredSlot(band))
        storeGainFrequency(
            m_session, this, !m_repainting, currentSet(), band, GainFrequencyField::Frequency, frequencyHz);
}

void EqModule::QSpinBoxQVChange(int eIndex)
{
    m_q[eIndex] = m_qBoxes[eIndex]->value();
    updateBand(eIndex);
    refreshCurve();
    if (isStoredSlot(eIndex))
        storeQType(m_session, this, !m_repainting, currentSet(), eIndex, QTypeField::Q, m_q[eIndex]);
}

void EqModule::on_pushButton_pass_clicked(bool checked)
{
    m_plot->setBypassNoticeVisible(checked);
    m_plot->replot(QCustomPlot::rpRefreshHint);
}

void EqModule::on_pushButton_reset_clicked()
{
    // Types and ALL_EN stay as they are; each value that changes stores its own word.
    for (int i = 0; i < m_bandCount; ++i) {
        setFrequencyControl(i, resetFrequency(i));
        m_qBoxes[i]->setValue(kResetQ);
        m_gainBoxes[i]->setValue(0.0);
    }
}

void EqModule::on_pushButton_ALLEN_clicked(bool checked)
{
    storeAllEnable(m_session, this, !m_repainting, currentSet(), checked);
}

void EqModule::on_comboBox_TYPE_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    loadFromImage();
}

void EqModule::updateBand(int band)
{
    showCurrentBand(band);
    if (m_enabled[band] == 0.0) {
        // A switched-off band adds nothing to the curve.
        std::fill(m_responses[band].begin(), m_responses[band].end(), 0.0);
        return;
    }
    // Designed from the fields the band's words carry, so the curve is what the device runs.
    const BandDesign design
        = EqBandDesign::fromBandValues(m_frequency[band], m_gain[band], m_q[band], int(m_type[band]));
    const BiquadCoefficients coefficients = designBand(design);
    m_responses[band] = bandResponse(coefficients, coefficientUnity(design.type), frequencyGrid(), m_sampleRate);
}

void EqModule::showCurrentBand(int band)
{
    const QString info = m_gainBoxes[band]->text() + QLatin1Char('\n') + m_frequencyBoxes[band]->text()
        + QLatin1Char('\n') + QStringLiteral("Q: ") + m_qBoxes[band]->text();
    // The label sits on the side of the point nearer to 0 dB.
    const double gain = m_gain[band];
    const double labelGain = gain >= 0.0 ? gain - m_labelOffset : gain + m_labelOffset;
    m_plot->showCurrentBand(m_frequency[band], gain, info, labelGain);
}

void EqModule::refreshCurve()
{
    const std::vector<double> total = summedCurve(m_responses, size_t(m_bandCount));
    std::copy(total.begin(), total.end(), m_total.begin());

    QVector<double> pointFrequencies;
    QVector<double> pointGains;
    for (int k = 0; k < m_bandCount; ++k) {
        m_plot->placeBandLabel(k, m_frequency[k], m_gain[k]);
        if (m_enabled[k] == 0.0)
            continue;
        pointFrequencies << m_frequency[k];
        pointGains << m_gain[k];
    }
    m_plot->setCurve(m_x, m_total);
    m_plot->setBandPoints(pointFrequencies, pointGains);
    // A drag step runs two edits (frequency, then gain) and a repaint of the set runs one per
    // changed control: queued, they draw once, when control returns to the event loop, and
    // only the final state was ever painted anyway.
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void EqModule::myPressEvent(QMouseEvent* event)
{
    const double fx = m_plot->xAxis->pixelToCoord(qRound(event->localPos().x()));
    const double gy = m_plot->yAxis->pixelToCoord(qRound(event->localPos().y()));
    int band = pickBand(fx, gy, m_frequency.constData(), m_gain.constData(), kSlotCount);
    if (band >= 0 && m_enabled[band] == 0.0)
        band = -1;
    m_selectedBand = band;
    if (band < 0)
        return;
    showCurrentBand(band);
    m_plot->replot(QCustomPlot::rpRefreshHint);
}

void EqModule::myMoveEvent(QMouseEvent* event)
{
    if (m_selectedBand < 0 || m_selectedBand >= kSlotCount)
        return;
    const int band = m_selectedBand;
    const double fx = m_plot->xAxis->pixelToCoord(qRound(event->localPos().x()));
    const double gy = m_plot->yAxis->pixelToCoord(qRound(event->localPos().y()));
    setFrequencyControl(band, std::clamp(fx, FrequencyDisplay::kMinimumHz, FrequencyDisplay::kMaximumHz));
    m_gainBoxes[band]->setValue(std::clamp(gy, kMinGainDb, kMaxGainDb));
}

void EqModule::myReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_selectedBand = -1;
}

void EqModule::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitPlotSurface();
}

bool EqModule::eventFilter(QObject* watched, QEvent* event)
{
    // The plot area can change size without the page doing so (rows shown or hidden).
    if (watched == ui->eqPlot && event->type() == QEvent::Resize)
        fitPlotSurface();
    return QDialog::eventFilter(watched, event);
}

void EqModule::fitPlotSurface()
{
    m_plot->resize(ui->eqPlot->width(), ui->eqPlot->height());
    // 9 dB less 1 dB per 100 px: 6 dB at 300 px, 3 dB at 600 px. Before the page is first
    // laid out the area has no real size yet; its minimum height stands in for it.
    const int height = std::max(ui->eqPlot->height(), ui->eqPlot->minimumHeight());
    m_labelOffset = 9.0 - 0.01 * height;
    m_plot->replot(QCustomPlot::rpRefreshHint);
}
