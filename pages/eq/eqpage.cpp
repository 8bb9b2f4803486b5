// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/eq/eqpage.h"
#include "ui_eqmodule.h"

#include "common/replotwhenshown.h"
#include "common/retranslate.h"
#include "core/eq/bandpick.h"
#include "core/eq/eqmodel.h"
#include "core/eq/eqsetload.h"
#include "core/eq/filterdesign.h"
#include "core/eq/frequencydisplay.h"
#include "pages/eq/eqplotsurface.h"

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
constexpr double kResetQ = 0.7;
const QString kKiloHertz = QStringLiteral("kHz");

template <typename T> T* findControl(const QObject* root, const QString& prefix, int number)
{
    T* control = root->findChild<T*>(prefix + QString::number(number));
    Q_ASSERT_X(control, "EqPage", qPrintable(prefix));
    return control;
}

// One mapper per kind of control: column n reports as n to `slot`.
template <typename Control, typename Signal, typename Slot>
void mapColumns(EqPage* page, const QVector<Control*>& controls, Signal signal, Slot slot)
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

// `value` as a spin box with `decimals` decimals and this range takes it.
double heldBy(const QDoubleSpinBox* box, double value)
{
    return EqSetLoad::heldValue(value, box->decimals(), box->minimum(), box->maximum());
}
} // namespace

EqPage::EqPage(RegisterModel& registers, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::EqModule)
    , m_model(new EqModel(registers, this))
{
    ui->setupUi(this);
    // Typed but unsent texts stay; values and derived texts come back from the model.
    Retranslate::form(
        this, [this] { ui->retranslateUi(this); }, [this] { showFromModel(); });
    for (Column& column : m_columns)
        column.band = EqBand { 0.0, 0.0, 0.0, 0 };
    setUpPlot();
    setUpControls();

    const std::vector<double>& grid = frequencyGrid();
    m_x = QVector<double>(grid.begin(), grid.end());
    m_total.fill(0.0, m_x.size());
    for (Column& column : m_columns)
        column.response.assign(grid.size(), 0.0);

    // RESET's values go into the ADC set of the image without anything being sent; types and
    // ALL_EN stay as they are.
    EqModel::Bands defaults = m_model->bands(0);
    for (int i = 0; i < EqModelBands; ++i) {
        EqBand& b = defaults[size_t(i)];
        b.frequencyHz = resetFrequency(i);
        b.q = kResetQ;
        b.gainDb = 0.0;
    }
    m_model->setBandsInImage(0, defaults, this);
    for (int i = 0; i < EqModelBands; ++i)
        showBand(i, m_model->band(0, i), false);
    showCurrentBand(EqModelBands - 1);
    refreshCurve();
    connect(m_model, &EqModel::bandsChanged, this, &EqPage::onBandsChanged);
}

EqPage::~EqPage()
{
    delete ui;
}

void EqPage::setUpPlot()
{
    m_plot = new EqPlotSurface(ui->eqPlot);
    holdReplotsWhileHidden(ui->eqPlot);
    holdReplotsWhileHidden(m_plot);
    // The surface paints its whole area, so the form's plot area behind it need not be drawn.
    m_plot->setAttribute(Qt::WA_OpaquePaintEvent);
    m_plot->setMouseTracking(true);
    connect(m_plot, &QCustomPlot::mousePress, this, &EqPage::plotPressed);
    connect(m_plot, &QCustomPlot::mouseMove, this, &EqPage::plotDragged);
    connect(m_plot, &QCustomPlot::mouseRelease, this, &EqPage::plotReleased);
    ui->eqPlot->installEventFilter(this);
    fitPlotSurface();
}

void EqPage::setUpControls()
{
    QVector<QSlider*> sliders;
    QVector<QDoubleSpinBox*> gains, frequencies, qs;
    QVector<QPushButton*> ons;
    std::array<QVector<QPushButton*>, 5> typeButtons;
    const char* const typeNames[]
        = { "pushButtonP_", "pushButtonLP_", "pushButtonHP_", "pushButtonLS_", "pushButtonHS_" };
    for (int n = 0; n < kSlotCount; ++n) {
        Column& c = m_columns[size_t(n)];
        c.slider = findControl<QSlider>(this, QStringLiteral("Slider_Gain_"), n);
        c.gain = findControl<QDoubleSpinBox>(this, QStringLiteral("spinBox_gain_"), n);
        c.frequency = findControl<QDoubleSpinBox>(this, QStringLiteral("spinBox_FRQ_"), n);
        c.q = findControl<QDoubleSpinBox>(this, QStringLiteral("spinBox_QV_"), n);
        c.on = findControl<QPushButton>(this, QStringLiteral("pushButtonEN_"), n);
        c.group = findControl<QGroupBox>(this, QStringLiteral("groupBox_"), n + 1);
        for (int t = 0; t < 5; ++t) {
            c.typeButtons[size_t(t)] = findControl<QPushButton>(this, QLatin1String(typeNames[t]), n);
            typeButtons[size_t(t)] << c.typeButtons[size_t(t)];
        }
        sliders << c.slider;
        gains << c.gain;
        frequencies << c.frequency;
        qs << c.q;
        ons << c.on;
    }
    mapColumns(this, sliders, &QSlider::valueChanged, &EqPage::sliderMoved);
    mapColumns(this, gains, qOverload<double>(&QDoubleSpinBox::valueChanged), &EqPage::gainEdited);
    mapColumns(this, ons, &QPushButton::toggled, &EqPage::switchedOnOff);
    mapColumns(this, typeButtons[0], &QPushButton::toggled, &EqPage::peakChosen);
    mapColumns(this, typeButtons[1], &QPushButton::toggled, &EqPage::lowPassChosen);
    mapColumns(this, typeButtons[2], &QPushButton::toggled, &EqPage::highPassChosen);
    mapColumns(this, typeButtons[3], &QPushButton::toggled, &EqPage::lowShelfChosen);
    mapColumns(this, typeButtons[4], &QPushButton::toggled, &EqPage::highShelfChosen);
    mapColumns(this, frequencies, qOverload<double>(&QDoubleSpinBox::valueChanged), &EqPage::frequencyEdited);
    mapColumns(this, qs, qOverload<double>(&QDoubleSpinBox::valueChanged), &EqPage::qEdited);
}

void EqPage::fitColumnsToTheirContents()
{
    // A column's buttons never overlap: its group box is at least as tall as the buttons it
    // shows need with the style sheet's padding. The EN buttons are hidden by now and stay so
    // (every load hides them), so they take no room.
    for (const Column& c : m_columns)
        c.group->setMinimumHeight(std::max(c.group->minimumHeight(), c.group->layout()->totalMinimumSize().height()));
    // The frequency box is wide enough for its longest text in kilohertz ("20.00 kHz"), its
    // frame and its step buttons, over the style sheet's 70 px cap on double spin boxes.
    // The boxes are alike: one is measured (polishing all fifteen here would cost start-up
    // time for a page that is not on show).
    QDoubleSpinBox* first = m_columns[0].frequency;
    first->ensurePolished();
    const int text = first->fontMetrics().horizontalAdvance(QStringLiteral("20.00 ") + kKiloHertz);
    QStyleOptionSpinBox option;
    option.initFrom(first);
    option.frame = first->hasFrame();
    option.buttonSymbols = first->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxEditField;
    const QRect field = first->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, first);
    const int width = text + first->width() - field.width() + 2; // 2 px: the line edit's cursor margin
    for (const Column& c : m_columns) {
        c.frequency->setMinimumWidth(width);
        c.frequency->setMaximumWidth(width);
    }
}

int EqPage::currentSet() const
{
    return std::clamp(ui->comboBox_TYPE->currentIndex(), 0, EqModel::kSetCount - 1);
}

void EqPage::showFromModel()
{
    const int set = currentSet();
    m_showing = true;
    // What the controls can hold goes back into the image, so that the image, the controls
    // and the curve agree; no device traffic.
    m_model->normaliseForShow(set, this);
    m_showing = false;
    {
        const QSignalBlocker blocker(ui->pushButton_ALLEN);
        ui->pushButton_ALLEN->setChecked(m_model->allEnable(set));
    }
    for (int j = 0; j < EqModelBands; ++j) {
        setBandVisible(j, true);
        m_columns[size_t(j)].on->hide();
        showBand(j, m_model->band(set, j), false);
    }
    for (int j = EqModelBands; j < kSlotCount; ++j) {
        setBandVisible(j, false);
        m_columns[size_t(j)].on->hide();
    }
    // The last band of the set is the current one, as after editing the bands in order.
    showCurrentBand(EqModelBands - 1);
    refreshCurve();
}

void EqPage::onBandsChanged(int set)
{
    // A change the page did not make reaches it through showFromModel(), which the window
    // calls for the page on show; here the page follows its own edits.
    if (!m_editing || set != currentSet())
        return;
    int current = -1;
    for (int j = 0; j < EqModelBands; ++j) {
        const EqBand band = m_model->band(set, j);
        if (band == m_columns[size_t(j)].band)
            continue;
        showBand(j, band, true);
        current = j;
    }
    if (current >= 0)
        refreshCurve();
}

void EqPage::showBand(int band, const EqBand& value, bool current)
{
    Column& c = m_columns[size_t(band)];
    const bool redesign = value != c.band;
    c.band = value;
    // Types 5..7 name no filter: the column keeps the filter it shows.
    if (value.type >= 0 && value.type < EqRegisters::kTypeCount)
        c.type = value.type;
    showFrequency(band, value.frequencyHz);
    showBandControls(band);
    if (current)
        showCurrentBand(band);
    if (redesign || current)
        recomputeResponse(band);
}

void EqPage::showBandControls(int band)
{
    Column& c = m_columns[size_t(band)];
    const QSignalBlocker gainBlocker(c.gain);
    const QSignalBlocker sliderBlocker(c.slider);
    const QSignalBlocker qBlocker(c.q);
    if (c.gain->value() != c.band.gainDb)
        c.gain->setValue(c.band.gainDb);
    // The slider mirrors whole dB, truncated toward zero.
    if (c.slider->value() != int(c.band.gainDb))
        c.slider->setValue(int(c.band.gainDb));
    if (c.q->value() != c.band.q)
        c.q->setValue(c.band.q);
    if (c.typeButtons[size_t(c.type)]->isChecked())
        return;
    // Checking one button unchecks its auto-exclusive neighbour: block all five.
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(c.typeButtons.size());
    for (QPushButton* button : c.typeButtons)
        blockers.emplace_back(button);
    c.typeButtons[size_t(c.type)]->setChecked(true);
}

void EqPage::setBandVisible(int band, bool visible)
{
    const Column& c = m_columns[size_t(band)];
    m_plot->setBandLabelVisible(band, visible);
    c.slider->setVisible(visible);
    c.group->setVisible(visible);
    c.gain->setVisible(visible);
    c.frequency->setVisible(visible);
    c.q->setVisible(visible);
}

void EqPage::showFrequency(int band, double frequencyHz)
{
    QDoubleSpinBox* box = m_columns[size_t(band)].frequency;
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

double EqPage::frequencyOfBox(int band) const
{
    const QDoubleSpinBox* box = m_columns[size_t(band)].frequency;
    return FrequencyDisplay::frequencyFromControl(box->value(), box->suffix().contains(kKiloHertz));
}

void EqPage::edit(int band, const EqBand& value)
{
    Column& c = m_columns[size_t(band)];
    if (!isStoredSlot(band)) {
        // Columns 5..14 belong to no set: they show what they are given and store nothing.
        showBand(band, value, true);
        refreshCurve();
        return;
    }
    m_editing = true;
    const bool stored = m_model->setBand(currentSet(), band, value, this);
    m_editing = false;
    if (!stored || m_model->band(currentSet(), band) != c.band) {
        // Refused (a transfer runs): the column shows what the model holds.
        showBand(band, m_model->band(currentSet(), band), true);
        refreshCurve();
    } else if (c.band == value) {
        // Nothing to follow (the band already was so): still the current band.
        showCurrentBand(band);
        refreshCurve();
    }
}

void EqPage::sliderMoved(int band)
{
    Column& c = m_columns[size_t(band)];
    c.gain->setValue(c.slider->value());
}

void EqPage::gainEdited(int band)
{
    EqBand value = m_columns[size_t(band)].band;
    value.gainDb = m_columns[size_t(band)].gain->value();
    edit(band, value);
}

void EqPage::frequencyEdited(int band)
{
    EqBand value = m_columns[size_t(band)].band;
    value.frequencyHz = frequencyOfBox(band);
    edit(band, value);
}

void EqPage::qEdited(int band)
{
    EqBand value = m_columns[size_t(band)].band;
    value.q = m_columns[size_t(band)].q->value();
    edit(band, value);
}

void EqPage::switchedOnOff(int band)
{
    // The EN buttons are hidden by every showFromModel(), so in use every band stays on; off,
    // a band drops out of the curve and its controls are disabled. Nothing is stored.
    Column& c = m_columns[size_t(band)];
    const bool on = c.on->isChecked();
    c.switchedOn = on;
    m_plot->setBandLabelVisible(band, on);
    c.slider->setEnabled(on);
    c.frequency->setEnabled(on);
    c.q->setEnabled(on);
    c.gain->setEnabled(on);
    showCurrentBand(band);
    recomputeResponse(band);
    refreshCurve();
}

void EqPage::typeChosen(int band, int type)
{
    Column& c = m_columns[size_t(band)];
    // The button being switched off by its checked neighbour: the neighbour does the work.
    if (!c.typeButtons[size_t(type)]->isChecked())
        return;
    c.type = type;
    EqBand value = c.band;
    value.type = type;
    edit(band, value);
}

void EqPage::peakChosen(int band)
{
    typeChosen(band, int(EqFilterType::Peak));
}
void EqPage::lowPassChosen(int band)
{
    typeChosen(band, int(EqFilterType::LowPass));
}
void EqPage::highPassChosen(int band)
{
    typeChosen(band, int(EqFilterType::HighPass));
}
void EqPage::lowShelfChosen(int band)
{
    typeChosen(band, int(EqFilterType::LowShelf));
}
void EqPage::highShelfChosen(int band)
{
    typeChosen(band, int(EqFilterType::HighShelf));
}

void EqPage::on_pushButton_pass_clicked(bool checked)
{
    m_plot->setBypassNoticeVisible(checked);
    m_plot->replot(QCustomPlot::rpRefreshHint);
}

void EqPage::on_pushButton_reset_clicked()
{
    // Frequency, Q and gain of every band as one edit: each word that changes is stored once.
    // Types and ALL_EN stay as they are.
    const int set = currentSet();
    EqModel::Bands bands = m_model->bands(set);
    for (int i = 0; i < EqModelBands; ++i) {
        EqBand& b = bands[size_t(i)];
        const Column& c = m_columns[size_t(i)];
        // What the boxes make of the values: 61 Hz is shown in hertz, 0.7 and 0 as they are.
        b.frequencyHz = resetFrequency(i);
        b.q = heldBy(c.q, kResetQ);
        b.gainDb = heldBy(c.gain, 0.0);
    }
    m_editing = true;
    m_model->setBands(set, bands, this);
    m_editing = false;
}

void EqPage::on_pushButton_ALLEN_clicked(bool checked)
{
    m_model->setAllEnable(currentSet(), checked, this);
}

void EqPage::on_comboBox_TYPE_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    showFromModel();
}

void EqPage::recomputeResponse(int band)
{
    Column& c = m_columns[size_t(band)];
    if (!c.switchedOn) {
        // A switched-off band adds nothing to the curve.
        std::fill(c.response.begin(), c.response.end(), 0.0);
        return;
    }
    // Designed from the fields the band's words carry, so the curve is what the device runs.
    EqBand shown = c.band;
    shown.type = c.type;
    const BandDesign design = EqBandCodec::design(shown);
    c.response = bandResponse(designBand(design), coefficientUnity(design.type), frequencyGrid(), kEqSampleRate);
}

void EqPage::showCurrentBand(int band)
{
    const Column& c = m_columns[size_t(band)];
    const QString info = c.gain->text() + QLatin1Char('\n') + c.frequency->text() + QLatin1Char('\n')
        + QStringLiteral("Q: ") + c.q->cleanText();
    // The label sits on the side of the point nearer to 0 dB.
    const double gain = c.band.gainDb;
    const double labelGain = gain >= 0.0 ? gain - m_labelOffset : gain + m_labelOffset;
    m_plot->showCurrentBand(c.band.frequencyHz, gain, info, labelGain);
}

void EqPage::refreshCurve()
{
    std::vector<std::vector<double>> responses;
    responses.reserve(EqModelBands);
    for (int k = 0; k < EqModelBands; ++k)
        responses.push_back(m_columns[size_t(k)].response);
    const std::vector<double> total = summedCurve(responses, size_t(EqModelBands));
    std::copy(total.begin(), total.end(), m_total.begin());

    QVector<double> pointFrequencies;
    QVector<double> pointGains;
    for (int k = 0; k < EqModelBands; ++k) {
        const Column& c = m_columns[size_t(k)];
        m_plot->placeBandLabel(k, c.band.frequencyHz, c.band.gainDb);
        if (!c.switchedOn)
            continue;
        pointFrequencies << c.band.frequencyHz;
        pointGains << c.band.gainDb;
    }
    m_plot->setCurve(m_x, m_total);
    m_plot->setBandPoints(pointFrequencies, pointGains);
    // Queued, a repaint of the set draws once, when control returns to the event loop. A page
    // not on show replots when shown.
    replotWhenShown(m_plot, QCustomPlot::rpQueuedReplot);
}

void EqPage::plotPressed(QMouseEvent* event)
{
    const double fx = m_plot->xAxis->pixelToCoord(qRound(event->localPos().x()));
    const double gy = m_plot->yAxis->pixelToCoord(qRound(event->localPos().y()));
    double frequencies[kSlotCount];
    double gains[kSlotCount];
    for (int k = 0; k < kSlotCount; ++k) {
        frequencies[k] = m_columns[size_t(k)].band.frequencyHz;
        gains[k] = m_columns[size_t(k)].band.gainDb;
    }
    int band = pickBand(fx, gy, frequencies, gains, kSlotCount);
    if (band >= 0 && !m_columns[size_t(band)].switchedOn)
        band = -1;
    m_selectedBand = band;
    if (band < 0)
        return;
    showCurrentBand(band);
    m_plot->replot(QCustomPlot::rpRefreshHint);
}

void EqPage::plotDragged(QMouseEvent* event)
{
    if (m_selectedBand < 0 || m_selectedBand >= kSlotCount)
        return;
    const int band = m_selectedBand;
    const Column& c = m_columns[size_t(band)];
    const double fx = m_plot->xAxis->pixelToCoord(qRound(event->localPos().x()));
    const double gy = m_plot->yAxis->pixelToCoord(qRound(event->localPos().y()));
    // The point's place as the boxes take it: the frequency at the box's decimals (whole hertz,
    // or hundredths of a hertz while it shows kilohertz), the gain at 0.1 dB. One step is one
    // edit: the band's word is stored once.
    EqBand value = c.band;
    const double frequency = std::clamp(fx, FrequencyDisplay::kMinimumHz, FrequencyDisplay::kMaximumHz);
    value.frequencyHz
        = std::clamp(heldBy(c.frequency, frequency), FrequencyDisplay::kMinimumHz, FrequencyDisplay::kMaximumHz);
    value.gainDb = heldBy(c.gain, std::clamp(gy, EqSetLoad::kMinGainDb, EqSetLoad::kMaxGainDb));
    edit(band, value);
}

void EqPage::plotReleased(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_selectedBand = -1;
}

bool EqPage::event(QEvent* event)
{
    // Sizes that depend on the style sheet are measured when the page is first styled (before
    // it is first laid out for show), not while the window is built.
    if (event->type() == QEvent::Polish)
        fitColumnsToTheirContents();
    return QDialog::event(event);
}

void EqPage::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitPlotSurface();
}

bool EqPage::eventFilter(QObject* watched, QEvent* event)
{
    // The plot area can change size without the page doing so (rows shown or hidden).
    if (watched == ui->eqPlot && event->type() == QEvent::Resize)
        fitPlotSurface();
    return QDialog::eventFilter(watched, event);
}

void EqPage::fitPlotSurface()
{
    m_plot->resize(ui->eqPlot->width(), ui->eqPlot->height());
    // 9 dB less 1 dB per 100 px: 6 dB at 300 px, 3 dB at 600 px. Before the page is first
    // laid out the area has no real size yet; its minimum height stands in for it.
    const int height = std::max(ui->eqPlot->height(), ui->eqPlot->minimumHeight());
    m_labelOffset = 9.0 - 0.01 * height;
    replotWhenShown(m_plot);
}
