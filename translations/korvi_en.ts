<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About velmo EQ Korvi</source>
        <translation>About velmo EQ Korvi</translation>
    </message>
    <message>
        <source>%1 (built with %2)</source>
        <translation>%1 (built with %2)</translation>
    </message>
    <message>
        <source>Configuration tool for the USB audio codec with a built-in DSP.</source>
        <translation>Configuration tool for the USB audio codec with a built-in DSP.</translation>
    </message>
    <message>
        <source>Libraries:</source>
        <translation>Libraries:</translation>
    </message>
    <message>
        <source>Qt %1 (LGPL-3.0)</source>
        <translation>Qt %1 (LGPL-3.0)</translation>
    </message>
    <message>
        <source>QCustomPlot %1 (GPL-3.0)</source>
        <translation>QCustomPlot %1 (GPL-3.0)</translation>
    </message>
    <message>
        <source>hidapi %1 (BSD-3-Clause)</source>
        <translation>hidapi %1 (BSD-3-Clause)</translation>
    </message>
    <message>
        <source>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later), with no warranty. The licence text is in the file LICENSE that comes with the program.</source>
        <translation>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later), with no warranty. The licence text is in the file LICENSE that comes with the program.</translation>
    </message>
</context>
<context>
    <name>AppMenus</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>About velmo EQ Korvi...</source>
        <translation>About velmo EQ Korvi...</translation>
    </message>
    <message>
        <source>The window now speaks %1.</source>
        <translation>The window now speaks %1.</translation>
    </message>
</context>
<context>
    <name>CompareView</name>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Meaning</translation>
    </message>
    <message>
        <source>Take %1</source>
        <translation>Take %1</translation>
    </message>
    <message>
        <source>Take all from %1</source>
        <translation>Take all from %1</translation>
    </message>
    <message>
        <source>%1 and %2 hold the same 256 words.</source>
        <translation>%1 and %2 hold the same 256 words.</translation>
    </message>
    <message numerus="yes">
        <source>%n word(s) differ between %1 and %2.</source>
        <translation>
            <numerusform>%n word differs between %1 and %2.</numerusform>
            <numerusform>%n words differ between %1 and %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>USB 配置</source>
        <translation>USB configuration</translation>
    </message>
    <message>
        <source>VID</source>
        <translation>VID</translation>
    </message>
    <message>
        <source>PID</source>
        <translation>PID</translation>
    </message>
    <message>
        <source>配置</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>Manufact(最大26个字符)</source>
        <translation>Manufact (max. 26)</translation>
    </message>
    <message>
        <source>PRODUCT(最大26个字符)</source>
        <translation>PRODUCT (max. 26)</translation>
    </message>
    <message>
        <source>SERIAL(最大26个字符)</source>
        <translation>SERIAL (max. 26)</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>配置成功</source>
        <translation>Configuration applied</translation>
    </message>
    <message>
        <source>USB vendor id: 0x0 to 0xFFFF, hexadecimal</source>
        <translation>USB vendor id: 0x0 to 0xFFFF, hexadecimal</translation>
    </message>
    <message>
        <source>USB product id: 0x0 to 0xFFFF, hexadecimal</source>
        <translation>USB product id: 0x0 to 0xFFFF, hexadecimal</translation>
    </message>
    <message>
        <source>Put the ids and the three texts into the configuration; DOWNLOAD and SAVE take them to the device</source>
        <translation>Put the ids and the three texts into the configuration; DOWNLOAD and SAVE take them to the device</translation>
    </message>
    <message>
        <source>Manufacturer text of the USB descriptor: at most 26 one-byte characters</source>
        <translation>Manufacturer text of the USB descriptor: at most 26 one-byte characters</translation>
    </message>
    <message>
        <source>Product text of the USB descriptor: at most 26 one-byte characters</source>
        <translation>Product text of the USB descriptor: at most 26 one-byte characters</translation>
    </message>
    <message>
        <source>Serial number text of the USB descriptor: at most 26 one-byte characters</source>
        <translation>Serial number text of the USB descriptor: at most 26 one-byte characters</translation>
    </message>
</context>
<context>
    <name>DeviceLink</name>
    <message>
        <source>No device is open.</source>
        <translation>No device is open.</translation>
    </message>
    <message>
        <source>The device did not take the request (unplugged?).</source>
        <translation>The device did not take the request (unplugged?).</translation>
    </message>
    <message>
        <source>Reading the reply failed (unplugged?).</source>
        <translation>Reading the reply failed (unplugged?).</translation>
    </message>
    <message>
        <source>No reply within %1 ms.</source>
        <translation>No reply within %1 ms.</translation>
    </message>
    <message>
        <source>The device sent a report that is not a reply.</source>
        <translation>The device sent a report that is not a reply.</translation>
    </message>
    <message>
        <source>The device answered with status 0x%1 instead of 0x4F.</source>
        <translation>The device answered with status 0x%1 instead of 0x4F.</translation>
    </message>
</context>
<context>
    <name>DrcModule</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Noisegate</source>
        <translation>Noisegate</translation>
    </message>
    <message>
        <source>Limiter</source>
        <translation>Limiter</translation>
    </message>
    <message>
        <source>Agc</source>
        <translation>Agc</translation>
    </message>
    <message>
        <source>Expander</source>
        <translation>Expander</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation>Compressor</translation>
    </message>
    <message>
        <source>噪声门</source>
        <translation>Noise gate</translation>
    </message>
    <message>
        <source>EN</source>
        <translation>EN</translation>
    </message>
    <message>
        <source> dB</source>
        <translation> dB</translation>
    </message>
    <message>
        <source>THlow(低门限)</source>
        <translation>THlow (low)</translation>
    </message>
    <message>
        <source>-100-&gt;-20</source>
        <translation>-100-&gt;-20</translation>
    </message>
    <message>
        <source>THhigh(高门限)</source>
        <translation>THhigh (high)</translation>
    </message>
    <message>
        <source>noiseT(检测时间)</source>
        <translation>noiseT (detect)</translation>
    </message>
    <message>
        <source>GateVol(增益)</source>
        <translation>GateVol (gain)</translation>
    </message>
    <message>
        <source>-60-&gt;0</source>
        <translation>-60-&gt;0</translation>
    </message>
    <message>
        <source>AT(跟踪时间)</source>
        <translation>AT (attack)</translation>
    </message>
    <message>
        <source>RT(释放时间)</source>
        <translation>RT (release)</translation>
    </message>
    <message>
        <source>限幅</source>
        <translation>Limiter</translation>
    </message>
    <message>
        <source>SOFT</source>
        <translation>SOFT</translation>
    </message>
    <message>
        <source>point</source>
        <translation>point</translation>
    </message>
    <message>
        <source>-40-&gt;-0.5</source>
        <translation>-40-&gt;-0.5</translation>
    </message>
    <message>
        <source>AT</source>
        <translation>AT</translation>
    </message>
    <message>
        <source>RT</source>
        <translation>RT</translation>
    </message>
    <message>
        <source>自动增益控制</source>
        <translation>Automatic gain control</translation>
    </message>
    <message>
        <source>point(拐点)</source>
        <translation>point (knee)</translation>
    </message>
    <message>
        <source>-80 -&gt; 0</source>
        <translation>-80 -&gt; 0</translation>
    </message>
    <message>
        <source>ratio(比例)</source>
        <translation>ratio</translation>
    </message>
    <message>
        <source>1 -&gt; 100</source>
        <translation>1 -&gt; 100</translation>
    </message>
    <message>
        <source> gMax(最大增益)</source>
        <translation> gMax (max. gain)</translation>
    </message>
    <message>
        <source>1 -&gt; 48</source>
        <translation>1 -&gt; 48</translation>
    </message>
    <message>
        <source>hold(保持踪时间)</source>
        <translation>hold (hold time)</translation>
    </message>
    <message>
        <source>小信号扩张</source>
        <translation>Small-signal expander</translation>
    </message>
    <message>
        <source>-80-&gt; 0</source>
        <translation>-80-&gt; 0</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>1-&gt;99</source>
        <translation>1-&gt;99</translation>
    </message>
    <message>
        <source>AT(进入时间)</source>
        <translation>AT (entry time)</translation>
    </message>
    <message>
        <source>RT(退出时间)</source>
        <translation>RT (exit time)</translation>
    </message>
    <message>
        <source>小信号压扩</source>
        <translation>Small-signal compressor</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Show the noise gate</source>
        <translation>Show the noise gate</translation>
    </message>
    <message>
        <source>Show the limiter</source>
        <translation>Show the limiter</translation>
    </message>
    <message>
        <source>Show the automatic gain control (drawn only, not stored in the device)</source>
        <translation>Show the automatic gain control (drawn only, not stored in the device)</translation>
    </message>
    <message>
        <source>Show the expander (drawn only, not stored in the device)</source>
        <translation>Show the expander (drawn only, not stored in the device)</translation>
    </message>
    <message>
        <source>Show the compressor (drawn only, not stored in the device)</source>
        <translation>Show the compressor (drawn only, not stored in the device)</translation>
    </message>
    <message>
        <source>Switch the noise gate on or off</source>
        <translation>Switch the noise gate on or off</translation>
    </message>
    <message>
        <source>Lower threshold of the noise gate: -100 to -20 dB</source>
        <translation>Lower threshold of the noise gate: -100 to -20 dB</translation>
    </message>
    <message>
        <source>Upper threshold of the noise gate: -100 to -20 dB</source>
        <translation>Upper threshold of the noise gate: -100 to -20 dB</translation>
    </message>
    <message>
        <source>Detection time of the noise gate: 0 to 65535 ms</source>
        <translation>Detection time of the noise gate: 0 to 65535 ms</translation>
    </message>
    <message>
        <source>Gain of the closed noise gate: -60 to 0 dB</source>
        <translation>Gain of the closed noise gate: -60 to 0 dB</translation>
    </message>
    <message>
        <source>Attack time of the noise gate: 0 to 65535 ms</source>
        <translation>Attack time of the noise gate: 0 to 65535 ms</translation>
    </message>
    <message>
        <source>Release time of the noise gate: 0 to 65535 ms</source>
        <translation>Release time of the noise gate: 0 to 65535 ms</translation>
    </message>
    <message>
        <source>Noise gate: output level against input level, both in dB. Drag a marker to move its threshold.</source>
        <translation>Noise gate: output level against input level, both in dB. Drag a marker to move its threshold.</translation>
    </message>
    <message>
        <source>Switch the limiter on or off</source>
        <translation>Switch the limiter on or off</translation>
    </message>
    <message>
        <source>Soft knee: the limiter sets in gradually around its threshold</source>
        <translation>Soft knee: the limiter sets in gradually around its threshold</translation>
    </message>
    <message>
        <source>Threshold of the limiter: -40.0 to -0.5 dB in steps of 0.1 dB</source>
        <translation>Threshold of the limiter: -40.0 to -0.5 dB in steps of 0.1 dB</translation>
    </message>
    <message>
        <source>Attack time of the limiter: 0 to 65535 ms</source>
        <translation>Attack time of the limiter: 0 to 65535 ms</translation>
    </message>
    <message>
        <source>Release time of the limiter: 0 to 65535 ms</source>
        <translation>Release time of the limiter: 0 to 65535 ms</translation>
    </message>
    <message>
        <source>Limiter: output level against input level, both in dB. Drag the marker to move the threshold.</source>
        <translation>Limiter: output level against input level, both in dB. Drag the marker to move the threshold.</translation>
    </message>
    <message>
        <source>Switch the automatic gain control on or off (drawn only)</source>
        <translation>Switch the automatic gain control on or off (drawn only)</translation>
    </message>
    <message>
        <source>Knee of the automatic gain control: -80 to 0 dB</source>
        <translation>Knee of the automatic gain control: -80 to 0 dB</translation>
    </message>
    <message>
        <source>Ratio of the automatic gain control: 1 to 100</source>
        <translation>Ratio of the automatic gain control: 1 to 100</translation>
    </message>
    <message>
        <source>Largest gain of the automatic gain control: 1.0 to 48.0 dB in steps of 0.5 dB</source>
        <translation>Largest gain of the automatic gain control: 1.0 to 48.0 dB in steps of 0.5 dB</translation>
    </message>
    <message>
        <source>Release time of the automatic gain control: 0 to 6000 ms</source>
        <translation>Release time of the automatic gain control: 0 to 6000 ms</translation>
    </message>
    <message>
        <source>Hold time of the automatic gain control: 0 to 6000 ms</source>
        <translation>Hold time of the automatic gain control: 0 to 6000 ms</translation>
    </message>
    <message>
        <source>Attack time of the automatic gain control: 0 to 6000 ms</source>
        <translation>Attack time of the automatic gain control: 0 to 6000 ms</translation>
    </message>
    <message>
        <source>Automatic gain control: output level against input level, both in dB (drawn only)</source>
        <translation>Automatic gain control: output level against input level, both in dB (drawn only)</translation>
    </message>
    <message>
        <source>Switch the expander on or off (drawn only)</source>
        <translation>Switch the expander on or off (drawn only)</translation>
    </message>
    <message>
        <source>Soft knee of the expander</source>
        <translation>Soft knee of the expander</translation>
    </message>
    <message>
        <source>Knee of the expander: -80 to 0 dB</source>
        <translation>Knee of the expander: -80 to 0 dB</translation>
    </message>
    <message>
        <source>Ratio of the expander: 1 to 99 %</source>
        <translation>Ratio of the expander: 1 to 99 %</translation>
    </message>
    <message>
        <source>Entry time of the expander: 0 to 65535 ms</source>
        <translation>Entry time of the expander: 0 to 65535 ms</translation>
    </message>
    <message>
        <source>Exit time of the expander: 0 to 65535 ms</source>
        <translation>Exit time of the expander: 0 to 65535 ms</translation>
    </message>
    <message>
        <source>Expander: output level against input level, both in dB (drawn only)</source>
        <translation>Expander: output level against input level, both in dB (drawn only)</translation>
    </message>
    <message>
        <source>Switch the compressor on or off (drawn only)</source>
        <translation>Switch the compressor on or off (drawn only)</translation>
    </message>
    <message>
        <source>Soft knee of the compressor</source>
        <translation>Soft knee of the compressor</translation>
    </message>
    <message>
        <source>Knee of the compressor: -80 to 0 dB</source>
        <translation>Knee of the compressor: -80 to 0 dB</translation>
    </message>
    <message>
        <source>Ratio of the compressor: 1 to 99 %</source>
        <translation>Ratio of the compressor: 1 to 99 %</translation>
    </message>
    <message>
        <source>Entry time of the compressor: 0 to 65535 ms</source>
        <translation>Entry time of the compressor: 0 to 65535 ms</translation>
    </message>
    <message>
        <source>Exit time of the compressor: 0 to 65535 ms</source>
        <translation>Exit time of the compressor: 0 to 65535 ms</translation>
    </message>
    <message>
        <source>Compressor: output level against input level, both in dB (drawn only)</source>
        <translation>Compressor: output level against input level, both in dB (drawn only)</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
</context>
<context>
    <name>EqAnalysisDialog</name>
    <message>
        <source>EQ analysis</source>
        <translation>EQ analysis</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Level (dB)</translation>
    </message>
    <message>
        <source>Ideal (double precision)</source>
        <translation>Ideal (double precision)</translation>
    </message>
    <message>
        <source>As the device runs it (fixed point)</source>
        <translation>As the device runs it (fixed point)</translation>
    </message>
    <message>
        <source>Phase (degrees)</source>
        <translation>Phase (degrees)</translation>
    </message>
    <message>
        <source>Group delay (ms)</source>
        <translation>Group delay (ms)</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Group delay</source>
        <translation>Group delay</translation>
    </message>
    <message>
        <source>Set:</source>
        <translation>Set:</translation>
    </message>
    <message>
        <source>Largest difference between fixed point and ideal: %1 dB at %2 Hz%3</source>
        <translation>Largest difference between fixed point and ideal: %1 dB at %2 Hz%3</translation>
    </message>
    <message>
        <source> (ALL_EN of this set is off)</source>
        <translation> (ALL_EN of this set is off)</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
</context>
<context>
    <name>EqImportDialog</name>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Import EQ text: %1</source>
        <translation>Import EQ text: %1</translation>
    </message>
    <message>
        <source>Import into the set:</source>
        <translation>Import into the set:</translation>
    </message>
    <message>
        <source>The file has %1 filters; a set has 5 bands.</source>
        <translation>The file has %1 filters; a set has 5 bands.</translation>
    </message>
    <message>
        <source>Use the first five filters</source>
        <translation>Use the first five filters</translation>
    </message>
    <message>
        <source>Fit the five bands to the full response of all %1 filters...</source>
        <translation>Fit the five bands to the full response of all %1 filters...</translation>
    </message>
    <message>
        <source>Changes to what the file says:</source>
        <translation>Changes to what the file says:</translation>
    </message>
    <message>
        <source>Bands after the import:</source>
        <translation>Bands after the import:</translation>
    </message>
    <message>
        <source>The five bands will be fitted to the response of the %1 filters as written; the fit shows its result before anything is stored.</source>
        <translation>The five bands will be fitted to the response of the %1 filters as written; the fit shows its result before anything is stored.</translation>
    </message>
    <message>
        <source>Every value is taken as the file gives it.</source>
        <translation>Every value is taken as the file gives it.</translation>
    </message>
    <message>
        <source>Set the %1 digital gain to %2 dB (the file&apos;s preamp is %3 dB)</source>
        <translation>Set the %1 digital gain to %2 dB (the file&apos;s preamp is %3 dB)</translation>
    </message>
    <message>
        <source>Fit...</source>
        <translation>Fit...</translation>
    </message>
    <message>
        <source>%1 (%2 filters)</source>
        <translation>%1 (%2 filters)</translation>
    </message>
</context>
<context>
    <name>EqModule</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>EN</source>
        <translation>EN</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>LP</source>
        <translation>LP</translation>
    </message>
    <message>
        <source>HP</source>
        <translation>HP</translation>
    </message>
    <message>
        <source>LS</source>
        <translation>LS</translation>
    </message>
    <message>
        <source>HS</source>
        <translation>HS</translation>
    </message>
    <message>
        <source> dB</source>
        <translation> dB</translation>
    </message>
    <message>
        <source> Hz</source>
        <translation> Hz</translation>
    </message>
    <message>
        <source> Q</source>
        <translation> Q</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>ADC</translation>
    </message>
    <message>
        <source>DAC</source>
        <translation>DAC</translation>
    </message>
    <message>
        <source>ALL_EN</source>
        <translation>ALL_EN</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESET</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>BYPASS</source>
        <translation>BYPASS</translation>
    </message>
    <message>
        <source>Switch this band on or off</source>
        <translation>Switch this band on or off</translation>
    </message>
    <message>
        <source>Peak filter: raises or lowers the band around its frequency by its gain; Q sets the width</source>
        <translation>Peak filter: raises or lowers the band around its frequency by its gain; Q sets the width</translation>
    </message>
    <message>
        <source>Low-pass filter: passes what lies below the band frequency</source>
        <translation>Low-pass filter: passes what lies below the band frequency</translation>
    </message>
    <message>
        <source>High-pass filter: passes what lies above the band frequency</source>
        <translation>High-pass filter: passes what lies above the band frequency</translation>
    </message>
    <message>
        <source>Low shelf: raises or lowers everything below the band frequency by the gain</source>
        <translation>Low shelf: raises or lowers everything below the band frequency by the gain</translation>
    </message>
    <message>
        <source>High shelf: raises or lowers everything above the band frequency by the gain</source>
        <translation>High shelf: raises or lowers everything above the band frequency by the gain</translation>
    </message>
    <message>
        <source>Band gain in whole dB: -12 to +12 dB</source>
        <translation>Band gain in whole dB: -12 to +12 dB</translation>
    </message>
    <message>
        <source>Band gain: -12.0 to +12.0 dB in steps of 0.1 dB</source>
        <translation>Band gain: -12.0 to +12.0 dB in steps of 0.1 dB</translation>
    </message>
    <message>
        <source>Band frequency: 15 Hz to 20000 Hz (shown in kHz from 1000 Hz up)</source>
        <translation>Band frequency: 15 Hz to 20000 Hz (shown in kHz from 1000 Hz up)</translation>
    </message>
    <message>
        <source>Band Q: 0.2 to 60.0 in steps of 0.1; a higher Q is a narrower band</source>
        <translation>Band Q: 0.2 to 60.0 in steps of 0.1; a higher Q is a narrower band</translation>
    </message>
    <message>
        <source>Equalizer set to edit: ADC (capture path) or DAC (playback path)</source>
        <translation>Equalizer set to edit: ADC (capture path) or DAC (playback path)</translation>
    </message>
    <message>
        <source>Switch the whole equalizer set on or off</source>
        <translation>Switch the whole equalizer set on or off</translation>
    </message>
    <message>
        <source>Reset the five bands of this set</source>
        <translation>Reset the five bands of this set</translation>
    </message>
    <message>
        <source>Show or hide the BYPASS notice on the plot</source>
        <translation>Show or hide the BYPASS notice on the plot</translation>
    </message>
    <message>
        <source>Response of the set: 20 Hz to 20 kHz, gain in dB. Drag a band point to change its frequency and gain.</source>
        <translation>Response of the set: 20 Hz to 20 kHz, gain in dB. Drag a band point to change its frequency and gain.</translation>
    </message>
</context>
<context>
    <name>EqTextNotes</name>
    <message>
        <source>line %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>expected ON or OFF and a filter type after the colon</source>
        <translation>expected ON or OFF and a filter type after the colon</translation>
    </message>
    <message>
        <source>filter type %1 is not one the device has (PK, LS, HS, LP, HP)</source>
        <translation>filter type %1 is not one the device has (PK, LS, HS, LP, HP)</translation>
    </message>
    <message>
        <source>no frequency (&quot;Fc &lt;number&gt; Hz&quot;)</source>
        <translation>no frequency (&quot;Fc &lt;number&gt; Hz&quot;)</translation>
    </message>
    <message>
        <source>frequency %1 Hz is not above 0</source>
        <translation>frequency %1 Hz is not above 0</translation>
    </message>
    <message>
        <source>gain %1 is not a number</source>
        <translation>gain %1 is not a number</translation>
    </message>
    <message>
        <source>no gain (&quot;Gain &lt;number&gt; dB&quot;)</source>
        <translation>no gain (&quot;Gain &lt;number&gt; dB&quot;)</translation>
    </message>
    <message>
        <source>Q %1 is not a number above 0</source>
        <translation>Q %1 is not a number above 0</translation>
    </message>
    <message>
        <source>bandwidth %1 octaves is not a number above 0</source>
        <translation>bandwidth %1 octaves is not a number above 0</translation>
    </message>
    <message>
        <source>unexpected text &quot;%1&quot;</source>
        <translation>unexpected text &quot;%1&quot;</translation>
    </message>
    <message>
        <source>expected &quot;Preamp: &lt;number&gt; dB&quot;</source>
        <translation>expected &quot;Preamp: &lt;number&gt; dB&quot;</translation>
    </message>
    <message>
        <source>not an equalizer line: &quot;%1&quot;</source>
        <translation>not an equalizer line: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>band %1 (line %2): %3</source>
        <translation>band %1 (line %2): %3</translation>
    </message>
    <message>
        <source>%1 %2%4 clamped to %3%4</source>
        <translation>%1 %2%4 clamped to %3%4</translation>
    </message>
    <message>
        <source>%1 %2%4 rounded to %3%4</source>
        <translation>%1 %2%4 rounded to %3%4</translation>
    </message>
    <message>
        <source>frequency</source>
        <translation>frequency</translation>
    </message>
    <message>
        <source>gain</source>
        <translation>gain</translation>
    </message>
    <message>
        <source>gain %1 dB ignored: low-pass and high-pass have none</source>
        <translation>gain %1 dB ignored: low-pass and high-pass have none</translation>
    </message>
    <message>
        <source>no Q given, 0.7 used</source>
        <translation>no Q given, 0.7 used</translation>
    </message>
    <message>
        <source>%1 ignored</source>
        <translation>%1 ignored</translation>
    </message>
    <message>
        <source>the file has %1 filters; only the first 5 were used</source>
        <translation>the file has %1 filters; only the first 5 were used</translation>
    </message>
    <message>
        <source>band %1: not in the file, set flat (peak, 0 dB)</source>
        <translation>band %1: not in the file, set flat (peak, 0 dB)</translation>
    </message>
    <message>
        <source>%1 set: ALL_EN switched on</source>
        <translation>%1 set: ALL_EN switched on</translation>
    </message>
    <message>
        <source>preamp %1 dB suggested as digital gain %2 dB</source>
        <translation>preamp %1 dB suggested as digital gain %2 dB</translation>
    </message>
    <message>
        <source>shelf slope %1 dB per octave is not a number above 0</source>
        <translation>shelf slope %1 dB per octave is not a number above 0</translation>
    </message>
    <message>
        <source>bandwidth %1 octaves is too wide for any filter</source>
        <translation>bandwidth %1 octaves is too wide for any filter</translation>
    </message>
    <message>
        <source>the file writes numbers both with decimal commas (line %1) and decimal points (line %2); which is meant cannot be told</source>
        <translation>the file writes numbers both with decimal commas (line %1) and decimal points (line %2); which is meant cannot be told</translation>
    </message>
    <message>
        <source>a number like &quot;1,000&quot; may be a decimal comma or a thousands comma, and no other number in the file tells which; write it as 1000 or 1,0</source>
        <translation>a number like &quot;1,000&quot; may be a decimal comma or a thousands comma, and no other number in the file tells which; write it as 1000 or 1,0</translation>
    </message>
    <message>
        <source>filter skipped: it acts on channels %1 (&quot;Channel:&quot; on line %2), not on L and R</source>
        <translation>filter skipped: it acts on channels %1 (&quot;Channel:&quot; on line %2), not on L and R</translation>
    </message>
    <message>
        <source>filter taken: it acts on channels %1 (&quot;Channel:&quot; on line %2)</source>
        <translation>filter taken: it acts on channels %1 (&quot;Channel:&quot; on line %2)</translation>
    </message>
    <message>
        <source>%1 is not a number, %2%3 used</source>
        <translation>%1 is not a number, %2%3 used</translation>
    </message>
    <message>
        <source>shelf slope %1 dB per octave is steeper than a shelf can be; 12 dB per octave used</source>
        <translation>shelf slope %1 dB per octave is steeper than a shelf can be; 12 dB per octave used</translation>
    </message>
    <message>
        <source>%1C slope %2 dB per octave (S %3) taken as Q %4</source>
        <translation>%1C slope %2 dB per octave (S %3) taken as Q %4</translation>
    </message>
    <message>
        <source>%1 %2dB: corner %3 Hz taken as centre %4 Hz, Q %5</source>
        <translation>%1 %2dB: corner %3 Hz taken as centre %4 Hz, Q %5</translation>
    </message>
    <message>
        <source>line %1: high shelf put on band 1, the only band that holds one (the bands are in series, so the response is the same)</source>
        <translation>line %1: high shelf put on band 1, the only band that holds one (the bands are in series, so the response is the same)</translation>
    </message>
    <message>
        <source>line %1: left out: only band 1 holds a high shelf and it holds another already</source>
        <translation>line %1: left out: only band 1 holds a high shelf and it holds another already</translation>
    </message>
</context>
<context>
    <name>FileAccess</name>
    <message>
        <source>no such file</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>a folder, not a file</translation>
    </message>
    <message>
        <source>not a regular file (a pipe or a device)</source>
        <translation>not a regular file (a pipe or a device)</translation>
    </message>
    <message>
        <source>%1 bytes, more than the %2 bytes a file of this kind can have</source>
        <translation>%1 bytes, more than the %2 bytes a file of this kind can have</translation>
    </message>
    <message>
        <source>more than the %1 bytes a file of this kind can have</source>
        <translation>more than the %1 bytes a file of this kind can have</translation>
    </message>
    <message>
        <source>line %1: binary content (a NUL byte), not a text file</source>
        <translation>line %1: binary content (a NUL byte), not a text file</translation>
    </message>
    <message>
        <source>UTF-16 text without a byte order mark is not supported; save the file as UTF-8</source>
        <translation>UTF-16 text without a byte order mark is not supported; save the file as UTF-8</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes were written</source>
        <translation>only %1 of %2 bytes were written</translation>
    </message>
</context>
<context>
    <name>FileMenu</name>
    <message>
        <source>Bin File(*.bin)</source>
        <translation>Bin File(*.bin)</translation>
    </message>
    <message>
        <source>生成源文件</source>
        <translation>Export to program file</translation>
    </message>
    <message>
        <source>导入源文件</source>
        <translation>Import from program file</translation>
    </message>
    <message>
        <source>文件有 %1 字节，超过程序文件的上限 %2 字节</source>
        <translation>the file has %1 bytes, more than the %2 bytes a program file can have</translation>
    </message>
    <message>
        <source>只读到 %1 字节，文件有 %2 字节</source>
        <translation>only %1 bytes could be read; the file has %2 bytes</translation>
    </message>
    <message>
        <source>无法读取文件 &quot;%1&quot;：%2</source>
        <translation>Cannot read the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;：%2</source>
        <translation>Cannot write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>请先选择程序文件</source>
        <translation>Choose the program file</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 只有 %2 字节，不足 %3 字节，没有完整的配置区；配置未改变。</source>
        <translation>The file &quot;%1&quot; has only %2 bytes, fewer than %3, so it holds no complete configuration region. The configuration is unchanged.</translation>
    </message>
    <message>
        <source>请先选择用户程序文件（不会改动它：配置写入同一文件夹中的新文件 &lt;文件名&gt;_new.bin）</source>
        <translation>Choose the device program file first (it is left as it is: the configuration goes into a new file &lt;name&gt;_new.bin in the same folder)</translation>
    </message>
</context>
<context>
    <name>FitDialog</name>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Fit to target: %1</source>
        <translation>Fit to target: %1</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Level (dB)</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Fitted bands</source>
        <translation>Fitted bands</translation>
    </message>
    <message>
        <source>Fitting the five bands to the target...</source>
        <translation>Fitting the five bands to the target...</translation>
    </message>
    <message>
        <source>Store into the set:</source>
        <translation>Store into the set:</translation>
    </message>
    <message>
        <source>Fitted bands, offset %1 dB</source>
        <translation>Fitted bands, offset %1 dB</translation>
    </message>
    <message>
        <source>Also set the set&apos;s digital gain to the offset (%1 dB)</source>
        <translation>Also set the set&apos;s digital gain to the offset (%1 dB)</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
    <message>
        <source> dB</source>
        <translation> dB</translation>
    </message>
    <message>
        <source>The most the five bands together may lift any frequency; 0 allows cuts only</source>
        <translation>The most the five bands together may lift any frequency; 0 allows cuts only</translation>
    </message>
    <message>
        <source>Largest boost:</source>
        <translation>Largest boost:</translation>
    </message>
    <message>
        <source>RMS error %1 dB, maximum error %2 dB (%3 - %4, after an offset of %5 dB); largest boost %6 dB</source>
        <translation>RMS error %1 dB, maximum error %2 dB (%3 - %4, after an offset of %5 dB); largest boost %6 dB</translation>
    </message>
    <message>
        <source>The fit needs a digital gain of %1 dB, beyond what the digital gain can hold; the nearest is %2 dB.</source>
        <translation>The fit needs a digital gain of %1 dB, beyond what the digital gain can hold; the nearest is %2 dB.</translation>
    </message>
</context>
<context>
    <name>MeasureDialog</name>
    <message>
        <source>Measure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Measure again</source>
        <translation>Measure again</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Measure and tune</source>
        <translation>Measure and tune</translation>
    </message>
    <message>
        <source> dBFS</source>
        <translation> dBFS</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>1/%1 octave</source>
        <translation>1/%1 octave</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>Tilt</translation>
    </message>
    <message>
        <source>File...</source>
        <translation>File...</translation>
    </message>
    <message>
        <source> dB/octave</source>
        <translation> dB/octave</translation>
    </message>
    <message>
        <source>Input %v dBFS</source>
        <translation>Input %v dBFS</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Level (dB)</translation>
    </message>
    <message>
        <source>Measured</source>
        <translation>Measured</translation>
    </message>
    <message>
        <source>Predicted</source>
        <translation>Predicted</translation>
    </message>
    <message>
        <source>Measured again</source>
        <translation>Measured again</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Noise floor</source>
        <translation>Noise floor</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Sweeps:</source>
        <translation>Sweeps:</translation>
    </message>
    <message>
        <source>Sweep length:</source>
        <translation>Sweep length:</translation>
    </message>
    <message>
        <source>Smoothing:</source>
        <translation>Smoothing:</translation>
    </message>
    <message>
        <source>Set:</source>
        <translation>Set:</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Target:</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>Window:</translation>
    </message>
    <message>
        <source>Connect the codec&apos;s output to the measuring microphone or coupler and its input, choose the devices and measure.</source>
        <translation>Connect the codec&apos;s output to the measuring microphone or coupler and its input, choose the devices and measure.</translation>
    </message>
    <message>
        <source>No audio device to measure with.</source>
        <translation>No audio device to measure with.</translation>
    </message>
    <message>
        <source>Output and input must both be the virtual codec or both sound-card devices.</source>
        <translation>Output and input must both be the virtual codec or both sound-card devices.</translation>
    </message>
    <message>
        <source>Measuring again...</source>
        <translation>Measuring again...</translation>
    </message>
    <message>
        <source>Measuring...</source>
        <translation>Measuring...</translation>
    </message>
    <message>
        <source>The measurement failed: %1</source>
        <translation>The measurement failed: %1</translation>
    </message>
    <message>
        <source>Measured: latency %1 ms, input peak %2 dBFS, noise %3 dBFS RMS.</source>
        <translation>Measured: latency %1 ms, input peak %2 dBFS, noise %3 dBFS RMS.</translation>
    </message>
    <message>
        <source>Fitting the five bands to target − measurement...</source>
        <translation>Fitting the five bands to target − measurement...</translation>
    </message>
    <message>
        <source>Fitted. Apply writes the bands to the %1 set.</source>
        <translation>Fitted. Apply writes the bands to the %1 set.</translation>
    </message>
    <message>
        <source>Applied. Measure again to see what changed.</source>
        <translation>Applied. Measure again to see what changed.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>Measurements (*.csv *.txt);;All files (*)</source>
        <translation>Measurements (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Open measurement</source>
        <translation>Open measurement</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used: %2</source>
        <translation>&quot;%1&quot; cannot be used: %2</translation>
    </message>
    <message>
        <source>Opened %1.</source>
        <translation>Opened %1.</translation>
    </message>
    <message>
        <source>Save measurement</source>
        <translation>Save measurement</translation>
    </message>
    <message>
        <source>before %1 dB</source>
        <translation>before %1 dB</translation>
    </message>
    <message>
        <source>predicted %1 dB</source>
        <translation>predicted %1 dB</translation>
    </message>
    <message>
        <source>Measured again (level %1 dB)</source>
        <translation>Measured again (level %1 dB)</translation>
    </message>
    <message>
        <source>measured again %1 dB</source>
        <translation>measured again %1 dB</translation>
    </message>
    <message>
        <source>Residual from the target, RMS over 20 Hz - 20 kHz after the best constant offset: %1</source>
        <translation>Residual from the target, RMS over 20 Hz - 20 kHz after the best constant offset: %1</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
</context>
<context>
    <name>OpenFailureText</name>
    <message>
        <source>Permission denied: this user may not open the device. Install the udev rule %1 (sudo cmake --install build, then sudo udevadm control --reload &amp;&amp; sudo udevadm trigger) and plug the device in again.</source>
        <translation>Permission denied: this user may not open the device. Install the udev rule %1 (sudo cmake --install build, then sudo udevadm control --reload &amp;&amp; sudo udevadm trigger) and plug the device in again.</translation>
    </message>
    <message>
        <source>The device is busy: another program has it open. Close that program and try again.</source>
        <translation>The device is busy: another program has it open. Close that program and try again.</translation>
    </message>
    <message>
        <source>The device is gone: it was unplugged or reset. Plug it in, refresh the list and try again.</source>
        <translation>The device is gone: it was unplugged or reset. Plug it in, refresh the list and try again.</translation>
    </message>
    <message>
        <source>The device did not open.</source>
        <translation>The device did not open.</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Reason: %1</translation>
    </message>
</context>
<context>
    <name>PresetActions</name>
    <message>
        <source>Open preset...</source>
        <translation>Open preset...</translation>
    </message>
    <message>
        <source>Save preset...</source>
        <translation>Save preset...</translation>
    </message>
    <message>
        <source>EQ</source>
        <translation>EQ</translation>
    </message>
    <message>
        <source>Import EQ text...</source>
        <translation>Import EQ text...</translation>
    </message>
    <message>
        <source>Export ADC set as EQ text...</source>
        <translation>Export ADC set as EQ text...</translation>
    </message>
    <message>
        <source>Export DAC set as EQ text...</source>
        <translation>Export DAC set as EQ text...</translation>
    </message>
    <message>
        <source>Fit to target...</source>
        <translation>Fit to target...</translation>
    </message>
    <message>
        <source>EQ analysis...</source>
        <translation>EQ analysis...</translation>
    </message>
    <message>
        <source>Copy ADC set to DAC</source>
        <translation>Copy ADC set to DAC</translation>
    </message>
    <message>
        <source>Copy DAC set to ADC</source>
        <translation>Copy DAC set to ADC</translation>
    </message>
    <message>
        <source>The configuration is being transferred (SYNC or DOWNLOAD); nothing was changed. Try again when it is done.</source>
        <translation>The configuration is being transferred (SYNC or DOWNLOAD); nothing was changed. Try again when it is done.</translation>
    </message>
    <message>
        <source>Open preset</source>
        <translation>Open preset</translation>
    </message>
    <message>
        <source>%1
Nothing was changed.</source>
        <translation>%1
Nothing was changed.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds the same 256 words as the host image; nothing to change.</source>
        <translation>&quot;%1&quot; holds the same 256 words as the host image; nothing to change.</translation>
    </message>
    <message>
        <source>Open preset: %1</source>
        <translation>Open preset: %1</translation>
    </message>
    <message>
        <source>Host image</source>
        <translation>Host image</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Save preset</translation>
    </message>
    <message>
        <source>Import EQ text</source>
        <translation>Import EQ text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no filter that is ON; nothing was changed.</source>
        <translation>&quot;%1&quot; holds no filter that is ON; nothing was changed.</translation>
    </message>
    <message>
        <source>Export %1 set as EQ text</source>
        <translation>Export %1 set as EQ text</translation>
    </message>
    <message>
        <source>Fit to target</source>
        <translation>Fit to target</translation>
    </message>
    <message>
        <source>Copy %1 set to %2</source>
        <translation>Copy %1 set to %2</translation>
    </message>
    <message>
        <source>EQ text %1 imported</source>
        <translation>EQ text %1 imported</translation>
    </message>
    <message>
        <source>Measure and tune...</source>
        <translation>Measure and tune...</translation>
    </message>
    <message>
        <source>Measure and tune</source>
        <translation>Measure and tune</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Target</translation>
    </message>
</context>
<context>
    <name>PresetFile</name>
    <message>
        <source>(not a number)</source>
        <translation>(not a number)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>Gain (dB)</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Band %1</source>
        <translation>Band %1</translation>
    </message>
    <message>
        <source>Presets (*.json);;All files (*)</source>
        <translation>Presets (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>EQ text (*.txt);;All files (*)</source>
        <translation>EQ text (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Target curves (*.txt *.csv);;All files (*)</source>
        <translation>Target curves (*.txt *.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Cannot read &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used: %2</source>
        <translation>&quot;%1&quot; cannot be used: %2</translation>
    </message>
    <message>
        <source>%1
Nothing was changed.</source>
        <translation>%1
Nothing was changed.</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>Low-pass</source>
        <translation>Low-pass</translation>
    </message>
    <message>
        <source>High-pass</source>
        <translation>High-pass</translation>
    </message>
    <message>
        <source>Low shelf</source>
        <translation>Low shelf</translation>
    </message>
    <message>
        <source>High shelf</source>
        <translation>High shelf</translation>
    </message>
</context>
<context>
    <name>REG</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Address : 0x </source>
        <translation>Address : 0x </translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Value:   0x </source>
        <translation>Value:   0x </translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>error</source>
        <translation>error</translation>
    </message>
    <message>
        <source>协议版本</source>
        <translation>Protocol version</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>GIT</source>
        <translation>GIT</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Identification texts and protocol word the device supplies (after SYNC)</source>
        <translation>Identification texts and protocol word the device supplies (after SYNC)</translation>
    </message>
    <message>
        <source>Address, hexadecimal, up to 8 digits: 0 to 100 is a configuration word, above 100 a chip register</source>
        <translation>Address, hexadecimal, up to 8 digits: 0 to 100 is a configuration word, above 100 a chip register</translation>
    </message>
    <message>
        <source>Read the value at the address from the device</source>
        <translation>Read the value at the address from the device</translation>
    </message>
    <message>
        <source>Value, hexadecimal, up to 8 digits (0 to FFFFFFFF); reads &quot;error&quot; when the device did not answer</source>
        <translation>Value, hexadecimal, up to 8 digits (0 to FFFFFFFF); reads &quot;error&quot; when the device did not answer</translation>
    </message>
    <message>
        <source>Write the value to the address on the device</source>
        <translation>Write the value to the address on the device</translation>
    </message>
</context>
<context>
    <name>RtAudioIo</name>
    <message>
        <source>Cancelled.</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>No sound output found.</source>
        <translation>No sound output found.</translation>
    </message>
    <message>
        <source>No sound input found.</source>
        <translation>No sound input found.</translation>
    </message>
    <message>
        <source>The output device &quot;%1&quot; is not present.</source>
        <translation>The output device &quot;%1&quot; is not present.</translation>
    </message>
    <message>
        <source>The input device &quot;%1&quot; is not present.</source>
        <translation>The input device &quot;%1&quot; is not present.</translation>
    </message>
    <message>
        <source>Output and input must be devices of the same audio system.</source>
        <translation>Output and input must be devices of the same audio system.</translation>
    </message>
    <message>
        <source>The audio stream stopped before the end of the sweep.</source>
        <translation>The audio stream stopped before the end of the sweep.</translation>
    </message>
    <message>
        <source>Samples were lost while recording (input overflow); try again.</source>
        <translation>Samples were lost while recording (input overflow); try again.</translation>
    </message>
    <message>
        <source>Audio error: %1</source>
        <translation>Audio error: %1</translation>
    </message>
</context>
<context>
    <name>TargetCurve</name>
    <message>
        <source>%1: level %2 dB is beyond the %3 dB a target can ask for</source>
        <translation>%1: level %2 dB is beyond the %3 dB a target can ask for</translation>
    </message>
</context>
<context>
    <name>TrafficDecode</name>
    <message numerus="yes">
        <source>unknown report of %n byte(s): %1</source>
        <translation>
            <numerusform>unknown report of %n byte: %1</numerusform>
            <numerusform>unknown report of %n bytes: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>W word %1 = %2</source>
        <translation>W word %1 = %2</translation>
    </message>
    <message>
        <source>R word %1</source>
        <translation>R word %1</translation>
    </message>
    <message>
        <source>S (save to flash)</source>
        <translation>S (save to flash)</translation>
    </message>
    <message>
        <source>C (clear flash)</source>
        <translation>C (clear flash)</translation>
    </message>
    <message>
        <source>register read %1</source>
        <translation>register read %1</translation>
    </message>
    <message>
        <source>register write %1 = %2 (no reply)</source>
        <translation>register write %1 = %2 (no reply)</translation>
    </message>
    <message>
        <source>command 0x%1, address %2, value %3</source>
        <translation>command 0x%1, address %2, value %3</translation>
    </message>
    <message numerus="yes">
        <source>short reply of %n byte(s): %1</source>
        <translation>
            <numerusform>short reply of %n byte: %1</numerusform>
            <numerusform>short reply of %n bytes: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>unsolicited report: %1</source>
        <translation>unsolicited report: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>status %1 (failed)</source>
        <translation>status %1 (failed)</translation>
    </message>
    <message>
        <source>W %1 → %2</source>
        <translation>W %1 → %2</translation>
    </message>
    <message>
        <source>R %1 → %2</source>
        <translation>R %1 → %2</translation>
    </message>
    <message>
        <source>S → %1</source>
        <translation>S → %1</translation>
    </message>
    <message>
        <source>C → %1</source>
        <translation>C → %1</translation>
    </message>
    <message>
        <source>register %1 → %2</source>
        <translation>register %1 → %2</translation>
    </message>
    <message>
        <source>reply to command 0x%1: %2</source>
        <translation>reply to command 0x%1: %2</translation>
    </message>
</context>
<context>
    <name>TrafficDock</name>
    <message>
        <source>Traffic log</source>
        <translation>Traffic log</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Save as text...</source>
        <translation>Save as text...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Save traffic log</source>
        <translation>Save traffic log</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Text files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>The log could not be saved to %1: %2</translation>
    </message>
</context>
<context>
    <name>UndoRecorder</name>
    <message>
        <source>Edit word %1</source>
        <translation>Edit word %1</translation>
    </message>
    <message>
        <source>Edit words %1-%2</source>
        <translation>Edit words %1-%2</translation>
    </message>
    <message>
        <source>Configuration loaded from a file</source>
        <translation>Configuration loaded from a file</translation>
    </message>
</context>
<context>
    <name>VOLUME</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>PGA(模拟音量)</source>
        <translation>PGA (analog)</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>ADC</translation>
    </message>
    <message>
        <source>DAC_L&amp;R</source>
        <translation>DAC_L&amp;R</translation>
    </message>
    <message>
        <source>Digital（数字音量）</source>
        <translation>Digital (volume)</translation>
    </message>
    <message>
        <source> dB</source>
        <translation> dB</translation>
    </message>
    <message>
        <source>DACL</source>
        <translation>DACL</translation>
    </message>
    <message>
        <source>DACR</source>
        <translation>DACR</translation>
    </message>
    <message>
        <source>mute</source>
        <translation>mute</translation>
    </message>
    <message>
        <source>Analog (PGA) gain of the ADC, in dB: one of the device&apos;s eight steps</source>
        <translation>Analog (PGA) gain of the ADC, in dB: one of the device&apos;s eight steps</translation>
    </message>
    <message>
        <source>Analog (PGA) gain of both DAC channels: mute, or -18.0 to +3.0 dB in steps of 1.5 dB</source>
        <translation>Analog (PGA) gain of both DAC channels: mute, or -18.0 to +3.0 dB in steps of 1.5 dB</translation>
    </message>
    <message>
        <source>Digital gain of the ADC: -60.0 to +12.0 dB; the device keeps it in steps of 0.5 dB</source>
        <translation>Digital gain of the ADC: -60.0 to +12.0 dB; the device keeps it in steps of 0.5 dB</translation>
    </message>
    <message>
        <source>Digital gain of the left DAC channel: -60.0 to +12.0 dB; the device keeps it in steps of 0.5 dB</source>
        <translation>Digital gain of the left DAC channel: -60.0 to +12.0 dB; the device keeps it in steps of 0.5 dB</translation>
    </message>
    <message>
        <source>Digital gain of the right DAC channel: -60.0 to +12.0 dB; the device keeps it in steps of 0.5 dB</source>
        <translation>Digital gain of the right DAC channel: -60.0 to +12.0 dB; the device keeps it in steps of 0.5 dB</translation>
    </message>
</context>
<context>
    <name>VirtualCodecAudio</name>
    <message>
        <source>The virtual codec has only the device &quot;%1&quot;.</source>
        <translation>The virtual codec has only the device &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The virtual codec runs at %1 Hz only.</source>
        <translation>The virtual codec runs at %1 Hz only.</translation>
    </message>
</context>
<context>
    <name>WordMeaning</name>
    <message>
        <source>Version text</source>
        <translation>Version text</translation>
    </message>
    <message>
        <source>DATE text</source>
        <translation>DATE text</translation>
    </message>
    <message>
        <source>TIME text</source>
        <translation>TIME text</translation>
    </message>
    <message>
        <source>GIT text</source>
        <translation>GIT text</translation>
    </message>
    <message>
        <source>USB manufacturer</source>
        <translation>USB manufacturer</translation>
    </message>
    <message>
        <source>USB product</source>
        <translation>USB product</translation>
    </message>
    <message>
        <source>USB serial number</source>
        <translation>USB serial number</translation>
    </message>
    <message>
        <source>on</source>
        <translation>on</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>other bits %1</source>
        <translation>other bits %1</translation>
    </message>
    <message>
        <source>peak</source>
        <translation>peak</translation>
    </message>
    <message>
        <source>low-pass</source>
        <translation>low-pass</translation>
    </message>
    <message>
        <source>high-pass</source>
        <translation>high-pass</translation>
    </message>
    <message>
        <source>low shelf</source>
        <translation>low shelf</translation>
    </message>
    <message>
        <source>high shelf</source>
        <translation>high shelf</translation>
    </message>
    <message>
        <source>undefined type %1</source>
        <translation>undefined type %1</translation>
    </message>
    <message>
        <source>ADC EQ</source>
        <translation>ADC EQ</translation>
    </message>
    <message>
        <source>DAC EQ</source>
        <translation>DAC EQ</translation>
    </message>
    <message>
        <source>all-enable %1</source>
        <translation>all-enable %1</translation>
    </message>
    <message>
        <source>one DAC channel</source>
        <translation>one DAC channel</translation>
    </message>
    <message>
        <source>two DAC channels</source>
        <translation>two DAC channels</translation>
    </message>
    <message>
        <source>protocol %1</source>
        <translation>protocol %1</translation>
    </message>
    <message>
        <source>base list</source>
        <translation>base list</translation>
    </message>
    <message>
        <source>list 6 dB lower</source>
        <translation>list 6 dB lower</translation>
    </message>
    <message>
        <source>index %1 (%2)</source>
        <translation>index %1 (%2)</translation>
    </message>
    <message>
        <source>index %1 (outside the list)</source>
        <translation>index %1 (outside the list)</translation>
    </message>
    <message>
        <source>left %1, right %2</source>
        <translation>left %1, right %2</translation>
    </message>
    <message>
        <source>%1, THlow %2, THhigh %3, GateVol %4</source>
        <translation>%1, THlow %2, THhigh %3, GateVol %4</translation>
    </message>
    <message>
        <source>attack %1, release %2</source>
        <translation>attack %1, release %2</translation>
    </message>
    <message>
        <source>detection time %1</source>
        <translation>detection time %1</translation>
    </message>
    <message>
        <source>%1, soft knee %2, point %3</source>
        <translation>%1, soft knee %2, point %3</translation>
    </message>
    <message>
        <source>%1 header</source>
        <translation>%1 header</translation>
    </message>
    <message>
        <source>%1 spare word</source>
        <translation>%1 spare word</translation>
    </message>
    <message>
        <source>%1 band %2 Q/type</source>
        <translation>%1 band %2 Q/type</translation>
    </message>
    <message>
        <source>%1 band %2 gain/frequency</source>
        <translation>%1 band %2 gain/frequency</translation>
    </message>
    <message>
        <source>Protocol word</source>
        <translation>Protocol word</translation>
    </message>
    <message>
        <source>ADC analog gain list</source>
        <translation>ADC analog gain list</translation>
    </message>
    <message>
        <source>ADC analog gain</source>
        <translation>ADC analog gain</translation>
    </message>
    <message>
        <source>DAC analog gain</source>
        <translation>DAC analog gain</translation>
    </message>
    <message>
        <source>ADC digital gain</source>
        <translation>ADC digital gain</translation>
    </message>
    <message>
        <source>DAC digital gain</source>
        <translation>DAC digital gain</translation>
    </message>
    <message>
        <source>USB identity</source>
        <translation>USB identity</translation>
    </message>
    <message>
        <source>Noise gate</source>
        <translation>Noise gate</translation>
    </message>
    <message>
        <source>Noise gate times</source>
        <translation>Noise gate times</translation>
    </message>
    <message>
        <source>Noise gate detection</source>
        <translation>Noise gate detection</translation>
    </message>
    <message>
        <source>Limiter</source>
        <translation>Limiter</translation>
    </message>
    <message>
        <source>Limiter times</source>
        <translation>Limiter times</translation>
    </message>
    <message>
        <source>%1, bytes %2-%3: %4</source>
        <translation>%1, bytes %2-%3: %4</translation>
    </message>
</context>
<context>
    <name>XN7720</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation>OPEN</translation>
    </message>
    <message>
        <source>SYNC</source>
        <translation>SYNC</translation>
    </message>
    <message>
        <source>DOWNLOAD</source>
        <translation>DOWNLOAD</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SAVE</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>CLEAR</translation>
    </message>
    <message>
        <source>VOLUME</source>
        <translation>VOLUME</translation>
    </message>
    <message>
        <source>EQ</source>
        <translation>EQ</translation>
    </message>
    <message>
        <source>DRC</source>
        <translation>DRC</translation>
    </message>
    <message>
        <source>CONFIG</source>
        <translation>CONFIG</translation>
    </message>
    <message>
        <source>REG</source>
        <translation>REG</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>生成源文件</source>
        <translation>Export to program file</translation>
    </message>
    <message>
        <source>导入源文件</source>
        <translation>Import from program file</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>CLOSE</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>History...</source>
        <translation>History...</translation>
    </message>
    <message>
        <source>Edit history</source>
        <translation>Edit history</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>设置中的 CustomVID &quot;%1&quot; 无法识别，按厂商 %2 列出设备（0 为所有厂商）</source>
        <translation>The setting CustomVID &quot;%1&quot; is not understood; listing the devices of vendor %2 (0: every vendor)</translation>
    </message>
    <message>
        <source>打开成功</source>
        <translation>Device opened</translation>
    </message>
    <message>
        <source>同步成功</source>
        <translation>Sync succeeded</translation>
    </message>
    <message>
        <source>SYNC cancelled at word %1 of 256; the image is unchanged.</source>
        <translation>SYNC cancelled at word %1 of 256; the image is unchanged.</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>Sync failed</translation>
    </message>
    <message>
        <source>DOWNLOAD cancelled at word %1 of 256: the device now holds a mix of old and new words.</source>
        <translation>DOWNLOAD cancelled at word %1 of 256: the device now holds a mix of old and new words.</translation>
    </message>
    <message>
        <source>DOWNLOAD failed at word %1 of 256: the device now holds a mix of old and new words.</source>
        <translation>DOWNLOAD failed at word %1 of 256: the device now holds a mix of old and new words.</translation>
    </message>
    <message>
        <source>Devices found by Refresh, by product name. Choose one, then OPEN.</source>
        <translation>Devices found by Refresh, by product name. Choose one, then OPEN.</translation>
    </message>
    <message>
        <source>Look for devices again and rebuild the list</source>
        <translation>Look for devices again and rebuild the list</translation>
    </message>
    <message>
        <source>Open the chosen device, or close the open one</source>
        <translation>Open the chosen device, or close the open one</translation>
    </message>
    <message>
        <source>Read all 256 configuration words from the device</source>
        <translation>Read all 256 configuration words from the device</translation>
    </message>
    <message>
        <source>Write all 256 configuration words to the device</source>
        <translation>Write all 256 configuration words to the device</translation>
    </message>
    <message>
        <source>Store the device&apos;s configuration in its flash, so that it is kept without power</source>
        <translation>Store the device&apos;s configuration in its flash, so that it is kept without power</translation>
    </message>
    <message>
        <source>Erase the configuration stored in the device&apos;s flash</source>
        <translation>Erase the configuration stored in the device&apos;s flash</translation>
    </message>
    <message>
        <source>Analog and digital gains</source>
        <translation>Analog and digital gains</translation>
    </message>
    <message>
        <source>The two five-band parametric equalizers (ADC and DAC)</source>
        <translation>The two five-band parametric equalizers (ADC and DAC)</translation>
    </message>
    <message>
        <source>Noise gate and limiter</source>
        <translation>Noise gate and limiter</translation>
    </message>
    <message>
        <source>USB vendor id, product id and descriptor texts</source>
        <translation>USB vendor id, product id and descriptor texts</translation>
    </message>
    <message>
        <source>Identification texts; read and write single words and chip registers</source>
        <translation>Identification texts; read and write single words and chip registers</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Compare with device</source>
        <translation>Compare with device</translation>
    </message>
    <message>
        <source>Read the device&apos;s 256 words back and list those that differ from the host image</source>
        <translation>Read the device&apos;s 256 words back and list those that differ from the host image</translation>
    </message>
    <message>
        <source>Compare with program file...</source>
        <translation>Compare with program file...</translation>
    </message>
    <message>
        <source>Compare device with program file...</source>
        <translation>Compare device with program file...</translation>
    </message>
    <message>
        <source>not in flash</source>
        <translation>not in flash</translation>
    </message>
    <message>
        <source>Edits made since the last SAVE: the device forgets them when it restarts.</source>
        <translation>Edits made since the last SAVE: the device forgets them when it restarts.</translation>
    </message>
    <message>
        <source>Re-send</source>
        <translation>Re-send</translation>
    </message>
    <message>
        <source>Write the words the device did not get again</source>
        <translation>Write the words the device did not get again</translation>
    </message>
    <message>
        <source>The device %1 was unplugged and is closed. Plug it in again and click OPEN.</source>
        <translation>The device %1 was unplugged and is closed. Plug it in again and click OPEN.</translation>
    </message>
    <message>
        <source>The device %1 is back: click OPEN to reopen it.</source>
        <translation>The device %1 is back: click OPEN to reopen it.</translation>
    </message>
    <message>
        <source>Still saving to flash; please wait.</source>
        <translation>Still saving to flash; please wait.</translation>
    </message>
    <message>
        <source>The device holds edits that are not stored in its flash; it forgets them when it restarts.</source>
        <translation>The device holds edits that are not stored in its flash; it forgets them when it restarts.</translation>
    </message>
    <message numerus="yes">
        <source>%n word(s) did not reach the device and are sent again first.</source>
        <translation>
            <numerusform>%n word did not reach the device and is sent again first.</numerusform>
            <numerusform>%n words did not reach the device and are sent again first.</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Close the device</source>
        <translation>Close the device</translation>
    </message>
    <message>
        <source>Save to flash</source>
        <translation>Save to flash</translation>
    </message>
    <message>
        <source>Saving to flash...</source>
        <translation>Saving to flash...</translation>
    </message>
    <message>
        <source>Saved to flash.</source>
        <translation>Saved to flash.</translation>
    </message>
    <message numerus="yes">
        <source>%n word(s) did not reach the device, so its flash does not hold them.</source>
        <translation>
            <numerusform>%n word did not reach the device, so its flash does not hold it.</numerusform>
            <numerusform>%n words did not reach the device, so its flash does not hold them.</numerusform>
        </translation>
    </message>
    <message>
        <source>SAVE failed: %1</source>
        <translation>SAVE failed: %1</translation>
    </message>
    <message>
        <source>The program stays open.</source>
        <translation>The program stays open.</translation>
    </message>
    <message>
        <source>The device stays open.</source>
        <translation>The device stays open.</translation>
    </message>
    <message>
        <source>CLEAR failed: %1</source>
        <translation>CLEAR failed: %1</translation>
    </message>
    <message>
        <source>CLEAR erases the configuration stored in the device&apos;s flash: from its next restart the device starts without it. Erase the flash?</source>
        <translation>CLEAR erases the configuration stored in the device&apos;s flash: from its next restart the device starts without it. Erase the flash?</translation>
    </message>
    <message>
        <source>Erase flash</source>
        <translation>Erase flash</translation>
    </message>
    <message numerus="yes">
        <source>DOWNLOAD changes %n of the 256 words on the device.</source>
        <translation>
            <numerusform>DOWNLOAD changes %n of the 256 words on the device.</numerusform>
            <numerusform>DOWNLOAD changes %n of the 256 words on the device.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more word(s) were never read from it and are overwritten too.</source>
        <translation>
            <numerusform>%n more word was never read from it and is overwritten too.</numerusform>
            <numerusform>%n more words were never read from it and are overwritten too.</numerusform>
        </translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>The device did not take word %1: %2</source>
        <translation>The device did not take word %1: %2</translation>
    </message>
    <message>
        <source>OPEN failed: %1</source>
        <translation>OPEN failed: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n word(s) not on device</source>
        <translation>
            <numerusform>%n word not on device</numerusform>
            <numerusform>%n words not on device</numerusform>
        </translation>
    </message>
    <message>
        <source>DOWNLOAD done; reading the words back to verify them...</source>
        <translation>DOWNLOAD done; reading the words back to verify them...</translation>
    </message>
    <message>
        <source>Reading the device&apos;s words back failed: %1</source>
        <translation>Reading the device&apos;s words back failed: %1</translation>
    </message>
    <message>
        <source>DOWNLOAD verified: the device holds the 256 words sent.</source>
        <translation>DOWNLOAD verified: the device holds the 256 words sent.</translation>
    </message>
    <message numerus="yes">
        <source>DOWNLOAD verify: the device holds %n word(s) other than those sent.</source>
        <translation>
            <numerusform>DOWNLOAD verify: the device holds %n word other than the one sent.</numerusform>
            <numerusform>DOWNLOAD verify: the device holds %n words other than those sent.</numerusform>
        </translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Read back</source>
        <translation>Read back</translation>
    </message>
    <message>
        <source>DOWNLOAD verify</source>
        <translation>DOWNLOAD verify</translation>
    </message>
    <message>
        <source>Verified: the device holds the same 256 words as the host image.</source>
        <translation>Verified: the device holds the same 256 words as the host image.</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Host image</source>
        <translation>Host image</translation>
    </message>
    <message>
        <source>The chosen words were not stored: a transfer is running.</source>
        <translation>The chosen words were not stored: a transfer is running.</translation>
    </message>
    <message>
        <source>Open a device to compare with it.</source>
        <translation>Open a device to compare with it.</translation>
    </message>
    <message>
        <source>Reading the device&apos;s words...</source>
        <translation>Reading the device&apos;s words...</translation>
    </message>
    <message>
        <source>Compare with program file</source>
        <translation>Compare with program file</translation>
    </message>
    <message>
        <source>The host image and %1 hold the same 256 words.</source>
        <translation>The host image and %1 hold the same 256 words.</translation>
    </message>
    <message>
        <source>Compare device with program file</source>
        <translation>Compare device with program file</translation>
    </message>
    <message>
        <source>The configuration holds edits that are in no device&apos;s flash. Quit and lose them? (To keep them, open the device and SAVE, save a preset, or write a program file.)</source>
        <translation>The configuration holds edits that are in no device&apos;s flash. Quit and lose them? (To keep them, open the device and SAVE, save a preset, or write a program file.)</translation>
    </message>
    <message>
        <source>Quit without saving</source>
        <translation>Quit without saving</translation>
    </message>
    <message>
        <source>Program file written: %1</source>
        <translation>Program file written: %1</translation>
    </message>
    <message>
        <source>生成源文件：选择用户程序文件；配置写入它旁边的新文件 &lt;文件名&gt;_new.bin，所选文件不变</source>
        <translation>Export to program file: choose the device program file; the configuration goes into a new file &lt;name&gt;_new.bin beside it, and the chosen file stays as it is</translation>
    </message>
    <message>
        <source>Waiting for DOWNLOAD to end; please wait.</source>
        <translation>Waiting for DOWNLOAD to end; please wait.</translation>
    </message>
    <message>
        <source>DOWNLOAD is writing the configuration to the device (%1 of 256 words so far). Stopping it leaves the device&apos;s RAM with the new words before the word it stops at and its earlier words from there on; its flash is unchanged either way.</source>
        <translation>DOWNLOAD is writing the configuration to the device (%1 of 256 words so far). Stopping it leaves the device&apos;s RAM with the new words before the word it stops at and its earlier words from there on; its flash is unchanged either way.</translation>
    </message>
    <message>
        <source>Wait for DOWNLOAD</source>
        <translation>Wait for DOWNLOAD</translation>
    </message>
    <message>
        <source>Stop DOWNLOAD</source>
        <translation>Stop DOWNLOAD</translation>
    </message>
    <message>
        <source>Stopping DOWNLOAD...</source>
        <translation>Stopping DOWNLOAD...</translation>
    </message>
    <message>
        <source>DOWNLOAD stopped before its first word: the device holds its earlier configuration, unchanged.</source>
        <translation>DOWNLOAD stopped before its first word: the device holds its earlier configuration, unchanged.</translation>
    </message>
    <message>
        <source>DOWNLOAD stopped at word %1 of 256: the device&apos;s RAM holds the new configuration in words 0 to %2 and its earlier one from word %1 on; its flash is unchanged.</source>
        <translation>DOWNLOAD stopped at word %1 of 256: the device&apos;s RAM holds the new configuration in words 0 to %2 and its earlier one from word %1 on; its flash is unchanged.</translation>
    </message>
</context>
</TS>
