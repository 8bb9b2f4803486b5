#include "eqmodule.h"
#include "ui_eqmodule.h"

#include "retranslate.h"

#include "bandpick.h"
#include "codecsession.h"
#include "eqbanddesign.h"
#include "eqplotsurface.h"
#include "eqregisters.h"
#include "eqsetload.h"
#include "filterdesign.h"
#include "frequencydisplay.h"
#include "replotwhenshown.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalMapper>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>

namespace
{
constexpr int kBandsInUse = EqRegisters::kBandsPerSet;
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
    // Typed but unsent texts stay; values and derived texts come back from the image.
    Retranslate::form(this, [this] { ui->retranslateUi(this); }, [this] { loadFromImage(); });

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
    // The defaults go into the ADC set of the image without anything being sent.
    runAsOneEdit([this] { on_pushButton_reset_clicked(); }, Commit::ImageOnly);
}

EqModule::~EqModule()
{
    delete ui;
}

void EqModule::setUpPlot()
{
    m_plot = new EqPlotSurface(ui->eqPlot);
    holdReplotsWhileHidden(ui->eqPlot);
    holdReplotsWhileHidden(m_plot);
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

void EqModule::fitColumnsToTheirContents()
{
    // A column's buttons never overlap: its group box is at least as tall as the buttons it
    // shows need with the style sheet's padding. The EN buttons are hidden by now and stay so
    // (every load hides them), so they take no room.
    for (QGroupBox* box : qAsConst(m_groupBoxes))
        box->setMinimumHeight(std::max(box->minimumHeight(), box->layout()->totalMinimumSize().height()));
    // The frequency box is wide enough for its longest text in kilohertz ("20.00 kHz"), its
    // frame and its step buttons, over the style sheet's 70 px cap on double spin boxes.
    // The boxes are alike: one is measured (polishing all fifteen here would cost start-up
    // time for a page that is not on show).
    QDoubleSpinBox* first = m_frequencyBoxes.first();
    first->ensurePolished();
    const int text = first->fontMetrics().horizontalAdvance(QStringLiteral("20.00 ") + kKiloHertz);
    QStyleOptionSpinBox option;
    option.initFrom(first);
    option.frame = first->hasFrame();
    option.buttonSymbols = first->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxEditField;
    const QRect field = first->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, first);
    const int width = text + first->width() - field.width() + 2; // 2 px: the line edit's cursor margin
    for (QDoubleSpinBox* box : qAsConst(m_frequencyBoxes)) {
        box->setMinimumWidth(width);
        box->setMaximumWidth(width);
    }
}

int EqModule::currentSet() const
{
    return std::clamp(ui->comboBox_TYPE->currentIndex(), 0, EqRegisters::kSetCount - 1);
}

void EqModule::loadFromImage()
{
    const int set = currentSet();
    const int first = EqRegisters::headerWord(set);
    QVector<uint32_t> words;
    for (int i = 0; i < EqRegisters::kWordsPerSet; ++i)
        words << m_session.word(first + i);
    // What the controls can hold goes back into the image, so that the image, the controls
    // and the curve agree; no device traffic.
    const QVector<uint32_t> shown = EqSetLoad::normalisedSet(words);
    if (shown != words)
        m_session.setImageWords(first, shown, this, CodecSession::Change::Normalise);

    {
        const QSignalBlocker blocker(ui->pushButton_ALLEN);
        ui->pushButton_ALLEN->setChecked(EqRegisters::allEnableOf(shown[0]));
    }
    for (int j = 0; j < m_bandCount; ++j) {
        setBandVisible(j, true);
        m_enButtons[j]->hide();
        const int offset = EqRegisters::gainFrequencyWord(set, j) - first;
        const EqSetLoad::ShownBand band = EqSetLoad::shownBand(shown[offset], shown[offset + 1]);
        m_frequency[j] = band.frequencyHz;
        m_gain[j] = band.gainDb;
        m_q[j] = band.q;
        // Types 5..7 name no filter: the band keeps its type and its buttons.
        if (band.type < EqRegisters::kTypeCount)
            m_type[j] = band.type;
        showFrequency(j, band.frequencyHz);
        showBandControls(j);
        recomputeResponse(j);
    }
    for (int j = m_bandCount; j < kSlotCount; ++j) {
        setBandVisible(j, false);
        m_enButtons[j]->hide();
    }
    // The last band of the set is the current one, as after editing the bands in order.
    if (m_bandCount > 0)
        showCurrentBand(m_bandCount - 1);
    refreshCurve();
}

void EqModule::showBandControls(int band)
{
    const QSignalBlocker gainBlocker(m_gainBoxes[band]);
    const QSignalBlocker sliderBlocker(m_sliders[band]);
    const QSignalBlocker qBlocker(m_qBoxes[band]);
    m_gainBoxes[band]->setValue(m_gain[band]);
    // The slider mirrors whole dB, truncated toward zero.
    m_sliders[band]->setValue(int(m_gain[band]));
    m_qBoxes[band]->setValue(m_q[band]);
    const int type = int(m_type[band]);
    if (type < 0 || type >= m_typeButtons.size())
        return;
    // Checking one button unchecks its auto-exclusive neighbour: block all five.
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(size_t(m_typeButtons.size()));
    for (const QVector<QPushButton*>& buttons : qAsConst(m_typeButtons))
        blockers.emplace_back(buttons[band]);
    m_typeButtons[type][band]->setChecked(true);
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
    if (isStoredSlot(eIndex)) {
        const int index = EqRegisters::gainFrequencyWord(currentSet(), eIndex);
        storeWord(index, EqRegisters::withGain(wordOf(index), m_gain[eIndex]));
    }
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
    if (isStoredSlot(band)) {
        const int index = EqRegisters::qTypeWord(currentSet(), band);
        storeWord(index, EqRegisters::withType(wordOf(index), m_type[band]));
    }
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
    m_frequency[band] = frequencyHz;
    showFrequency(band, frequencyHz);
    updateBand(band);
    refreshCurve();
    if (isStoredSlot(band)) {
        const int index = EqRegisters::gainFrequencyWord(currentSet(), band);
        storeWord(index, EqRegisters::withFrequency(wordOf(index), frequencyHz));
    }
}

void EqModule::showFrequency(int band, double frequencyHz)
{
    QDoubleSpinBox* box = m_frequencyBoxes[band];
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

void EqModule::QSpinBoxQVChange(int eIndex)
{
    m_q[eIndex] = m_qBoxes[eIndex]->value();
    updateBand(eIndex);
    refreshCurve();
    if (isStoredSlot(eIndex)) {
        const int index = EqRegisters::qTypeWord(currentSet(), eIndex);
        storeWord(index, EqRegisters::withQ(wordOf(index), m_q[eIndex]));
    }
}

void EqModule::on_pushButton_pass_clicked(bool checked)
{
    m_plot->setBypassNoticeVisible(checked);
    m_plot->replot(QCustomPlot::rpRefreshHint);
}

void EqModule::on_pushButton_reset_clicked()
{
    // Types and ALL_EN stay as they are; each value that changes runs its handler, and the
    // words they changed are stored once each when the whole reset is done (the constructor
    // keeps them in the image only).
    const auto reset = [this] {
        for (int i = 0; i < m_bandCount; ++i) {
            setFrequencyControl(i, resetFrequency(i));
            m_qBoxes[i]->setValue(kResetQ);
            m_gainBoxes[i]->setValue(0.0);
        }
    };
    if (m_edit)
        reset();
    else
        runAsOneEdit(reset, Commit::Send);
}

void EqModule::on_pushButton_ALLEN_clicked(bool checked)
{
    const int index = EqRegisters::headerWord(currentSet());
    storeWord(index, EqRegisters::withAllEnable(wordOf(index), checked));
}

void EqModule::runAsOneEdit(const std::function<void()>& action, Commit commit)
{
    Q_ASSERT(!m_edit);
    QVector<QPair<int, uint32_t>> changed;
    m_edit = &changed;
    action();
    m_edit = nullptr;
    for (const auto& [index, word] : qAsConst(changed)) {
        if (word == m_session.word(index))
            continue;
        if (commit == Commit::Send)
            m_session.store(index, word, this);
        else
            m_session.setImageWords(index, { word }, this, CodecSession::Change::Normalise);
    }
}

uint32_t EqModule::wordOf(int index) const
{
    if (m_edit) {
        for (const auto& e : *m_edit) {
            if (e.first == index)
                return e.second;
        }
    }
    return m_session.word(index);
}

void EqModule::storeWord(int index, uint32_t word)
{
    if (!m_edit) {
        m_session.store(index, word, this);
        return;
    }
    for (auto& e : *m_edit) {
        if (e.first == index) {
            e.second = word;
            return;
        }
    }
    m_edit->append(qMakePair(index, word));
}

void EqModule::on_comboBox_TYPE_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    loadFromImage();
}

void EqModule::updateBand(int band)
{
    showCurrentBand(band);
    recomputeResponse(band);
}

void EqModule::recomputeResponse(int band)
{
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
        + QLatin1Char('\n') + QStringLiteral("Q: ") + m_qBoxes[band]->cleanText();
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
    // only the final state was ever painted anyway. A page not on show replots when shown.
    replotWhenShown(m_plot, QCustomPlot::rpQueuedReplot);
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
    // Frequency and gain of one step are one edit: the band's word is stored once.
    runAsOneEdit(
        [&] {
            setFrequencyControl(band, std::clamp(fx, FrequencyDisplay::kMinimumHz, FrequencyDisplay::kMaximumHz));
            m_gainBoxes[band]->setValue(std::clamp(gy, EqSetLoad::kMinGainDb, EqSetLoad::kMaxGainDb));
        },
        Commit::Send);
}

void EqModule::myReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_selectedBand = -1;
}

bool EqModule::event(QEvent* event)
{
    // Sizes that depend on the style sheet are measured when the page is first styled (before
    // it is first laid out for show), not while the window is built.
    if (event->type() == QEvent::Polish)
        fitColumnsToTheirContents();
    return QDialog::event(event);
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
    replotWhenShown(m_plot);
}
