<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About velmo EQ Korvi</source>
        <translation>关于 velmo EQ Korvi</translation>
    </message>
    <message>
        <source>%1 (built with %2)</source>
        <translation>%1（编译时为 %2）</translation>
    </message>
    <message>
        <source>Configuration tool for the USB audio codec with a built-in DSP.</source>
        <translation>内置 DSP 的 USB 音频编解码器配置工具。</translation>
    </message>
    <message>
        <source>Libraries:</source>
        <translation>程序库：</translation>
    </message>
    <message>
        <source>Qt %1 (LGPL-3.0)</source>
        <translation>Qt %1（LGPL-3.0）</translation>
    </message>
    <message>
        <source>QCustomPlot %1 (GPL-3.0)</source>
        <translation>QCustomPlot %1（GPL-3.0）</translation>
    </message>
    <message>
        <source>hidapi %1 (BSD-3-Clause)</source>
        <translation>hidapi %1（BSD-3-Clause）</translation>
    </message>
    <message>
        <source>Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later), with no warranty. The licence text is in the file LICENSE that comes with the program.</source>
        <translation>许可证：GNU 通用公共许可证第 3 版或更高版本（GPL-3.0-or-later），不提供任何担保。许可证全文见随程序提供的 LICENSE 文件。</translation>
    </message>
</context>
<context>
    <name>AppMenus</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>System</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>About velmo EQ Korvi...</source>
        <translation>关于 velmo EQ Korvi...</translation>
    </message>
    <message>
        <source>The window now speaks %1.</source>
        <translation>窗口现在使用%1。</translation>
    </message>
</context>
<context>
    <name>CompareView</name>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>比较</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左侧</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右侧</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>字</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>含义</translation>
    </message>
    <message>
        <source>Take %1</source>
        <translation>采用%1</translation>
    </message>
    <message>
        <source>Take all from %1</source>
        <translation>全部采用%1</translation>
    </message>
    <message>
        <source>%1 and %2 hold the same 256 words.</source>
        <translation>%1 与 %2 的 256 个字完全相同。</translation>
    </message>
    <message numerus="yes">
        <source>%n word(s) differ between %1 and %2.</source>
        <translation>
            <numerusform>%1 与 %2 之间有 %n 个字不同。</numerusform>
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
        <translation>USB 配置</translation>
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
        <translation>配置</translation>
    </message>
    <message>
        <source>Manufact(最大26个字符)</source>
        <translation>Manufact（最大26个字符）</translation>
    </message>
    <message>
        <source>PRODUCT(最大26个字符)</source>
        <translation>PRODUCT（最大26个字符）</translation>
    </message>
    <message>
        <source>SERIAL(最大26个字符)</source>
        <translation>SERIAL（最大26个字符）</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>配置成功</source>
        <translation>配置成功</translation>
    </message>
    <message>
        <source>USB vendor id: 0x0 to 0xFFFF, hexadecimal</source>
        <translation>USB 厂商 ID：0x0 到 0xFFFF，十六进制</translation>
    </message>
    <message>
        <source>USB product id: 0x0 to 0xFFFF, hexadecimal</source>
        <translation>USB 产品 ID：0x0 到 0xFFFF，十六进制</translation>
    </message>
    <message>
        <source>Put the ids and the three texts into the configuration; DOWNLOAD and SAVE take them to the device</source>
        <translation>将 ID 和三个文本写入配置；DOWNLOAD 和 SAVE 将其送到设备</translation>
    </message>
    <message>
        <source>Manufacturer text of the USB descriptor: at most 26 one-byte characters</source>
        <translation>USB 描述符的制造商文本：最多 26 个单字节字符</translation>
    </message>
    <message>
        <source>Product text of the USB descriptor: at most 26 one-byte characters</source>
        <translation>USB 描述符的产品文本：最多 26 个单字节字符</translation>
    </message>
    <message>
        <source>Serial number text of the USB descriptor: at most 26 one-byte characters</source>
        <translation>USB 描述符的序列号文本：最多 26 个单字节字符</translation>
    </message>
</context>
<context>
    <name>DeviceLink</name>
    <message>
        <source>No device is open.</source>
        <translation>没有打开的设备。</translation>
    </message>
    <message>
        <source>The device did not take the request (unplugged?).</source>
        <translation>设备未接受请求（设备已拔出？）。</translation>
    </message>
    <message>
        <source>Reading the reply failed (unplugged?).</source>
        <translation>读取应答失败（设备已拔出？）。</translation>
    </message>
    <message>
        <source>No reply within %1 ms.</source>
        <translation>%1 ms 内没有应答。</translation>
    </message>
    <message>
        <source>The device sent a report that is not a reply.</source>
        <translation>设备发送了一个不是应答的报告。</translation>
    </message>
    <message>
        <source>The device answered with status 0x%1 instead of 0x4F.</source>
        <translation>设备应答的状态为 0x%1，而不是 0x4F。</translation>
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
        <translation>噪声门</translation>
    </message>
    <message>
        <source>Limiter</source>
        <translation>限幅器</translation>
    </message>
    <message>
        <source>Agc</source>
        <translation>自动增益</translation>
    </message>
    <message>
        <source>Expander</source>
        <translation>扩展器</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation>压缩器</translation>
    </message>
    <message>
        <source>噪声门</source>
        <translation>噪声门</translation>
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
        <translation>THlow（低门限）</translation>
    </message>
    <message>
        <source>-100-&gt;-20</source>
        <translation>-100-&gt;-20</translation>
    </message>
    <message>
        <source>THhigh(高门限)</source>
        <translation>THhigh（高门限）</translation>
    </message>
    <message>
        <source>noiseT(检测时间)</source>
        <translation>noiseT（检测时间）</translation>
    </message>
    <message>
        <source>GateVol(增益)</source>
        <translation>GateVol（增益）</translation>
    </message>
    <message>
        <source>-60-&gt;0</source>
        <translation>-60-&gt;0</translation>
    </message>
    <message>
        <source>AT(跟踪时间)</source>
        <translation>AT（跟踪时间）</translation>
    </message>
    <message>
        <source>RT(释放时间)</source>
        <translation>RT（释放时间）</translation>
    </message>
    <message>
        <source>限幅</source>
        <translation>限幅</translation>
    </message>
    <message>
        <source>SOFT</source>
        <translation>SOFT</translation>
    </message>
    <message>
        <source>point</source>
        <translation>point（拐点）</translation>
    </message>
    <message>
        <source>-40-&gt;-0.5</source>
        <translation>-40-&gt;-0.5</translation>
    </message>
    <message>
        <source>AT</source>
        <translation>AT（跟踪时间）</translation>
    </message>
    <message>
        <source>RT</source>
        <translation>RT（释放时间）</translation>
    </message>
    <message>
        <source>自动增益控制</source>
        <translation>自动增益控制</translation>
    </message>
    <message>
        <source>point(拐点)</source>
        <translation>point（拐点）</translation>
    </message>
    <message>
        <source>-80 -&gt; 0</source>
        <translation>-80 -&gt; 0</translation>
    </message>
    <message>
        <source>ratio(比例)</source>
        <translation>ratio（比例）</translation>
    </message>
    <message>
        <source>1 -&gt; 100</source>
        <translation>1 -&gt; 100</translation>
    </message>
    <message>
        <source> gMax(最大增益)</source>
        <translation> gMax（最大增益）</translation>
    </message>
    <message>
        <source>1 -&gt; 48</source>
        <translation>1 -&gt; 48</translation>
    </message>
    <message>
        <source>hold(保持踪时间)</source>
        <translation>hold（保持踪时间）</translation>
    </message>
    <message>
        <source>小信号扩张</source>
        <translation>小信号扩张</translation>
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
        <translation>AT（进入时间）</translation>
    </message>
    <message>
        <source>RT(退出时间)</source>
        <translation>RT（退出时间）</translation>
    </message>
    <message>
        <source>小信号压扩</source>
        <translation>小信号压扩</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>Show the noise gate</source>
        <translation>显示噪声门</translation>
    </message>
    <message>
        <source>Show the limiter</source>
        <translation>显示限幅器</translation>
    </message>
    <message>
        <source>Show the automatic gain control (drawn only, not stored in the device)</source>
        <translation>显示自动增益控制（仅显示，不保存到设备）</translation>
    </message>
    <message>
        <source>Show the expander (drawn only, not stored in the device)</source>
        <translation>显示扩张器（仅显示，不保存到设备）</translation>
    </message>
    <message>
        <source>Show the compressor (drawn only, not stored in the device)</source>
        <translation>显示压缩器（仅显示，不保存到设备）</translation>
    </message>
    <message>
        <source>Switch the noise gate on or off</source>
        <translation>开启或关闭噪声门</translation>
    </message>
    <message>
        <source>Lower threshold of the noise gate: -100 to -20 dB</source>
        <translation>噪声门的低门限：-100 到 -20 dB</translation>
    </message>
    <message>
        <source>Upper threshold of the noise gate: -100 to -20 dB</source>
        <translation>噪声门的高门限：-100 到 -20 dB</translation>
    </message>
    <message>
        <source>Detection time of the noise gate: 0 to 65535 ms</source>
        <translation>噪声门的检测时间：0 到 65535 ms</translation>
    </message>
    <message>
        <source>Gain of the closed noise gate: -60 to 0 dB</source>
        <translation>噪声门关闭时的增益：-60 到 0 dB</translation>
    </message>
    <message>
        <source>Attack time of the noise gate: 0 to 65535 ms</source>
        <translation>噪声门的启动时间：0 到 65535 ms</translation>
    </message>
    <message>
        <source>Release time of the noise gate: 0 to 65535 ms</source>
        <translation>噪声门的释放时间：0 到 65535 ms</translation>
    </message>
    <message>
        <source>Noise gate: output level against input level, both in dB. Drag a marker to move its threshold.</source>
        <translation>噪声门：输出电平与输入电平的关系，单位均为 dB。拖动标记可移动其门限。</translation>
    </message>
    <message>
        <source>Switch the limiter on or off</source>
        <translation>开启或关闭限幅器</translation>
    </message>
    <message>
        <source>Soft knee: the limiter sets in gradually around its threshold</source>
        <translation>软拐点：限幅器在门限附近逐渐起作用</translation>
    </message>
    <message>
        <source>Threshold of the limiter: -40.0 to -0.5 dB in steps of 0.1 dB</source>
        <translation>限幅器门限：-40.0 到 -0.5 dB，步长 0.1 dB</translation>
    </message>
    <message>
        <source>Attack time of the limiter: 0 to 65535 ms</source>
        <translation>限幅器的启动时间：0 到 65535 ms</translation>
    </message>
    <message>
        <source>Release time of the limiter: 0 to 65535 ms</source>
        <translation>限幅器的释放时间：0 到 65535 ms</translation>
    </message>
    <message>
        <source>Limiter: output level against input level, both in dB. Drag the marker to move the threshold.</source>
        <translation>限幅器：输出电平与输入电平的关系，单位均为 dB。拖动标记可移动门限。</translation>
    </message>
    <message>
        <source>Switch the automatic gain control on or off (drawn only)</source>
        <translation>开启或关闭自动增益控制（仅显示）</translation>
    </message>
    <message>
        <source>Knee of the automatic gain control: -80 to 0 dB</source>
        <translation>自动增益控制的拐点：-80 到 0 dB</translation>
    </message>
    <message>
        <source>Ratio of the automatic gain control: 1 to 100</source>
        <translation>自动增益控制的比例：1 到 100</translation>
    </message>
    <message>
        <source>Largest gain of the automatic gain control: 1.0 to 48.0 dB in steps of 0.5 dB</source>
        <translation>自动增益控制的最大增益：1.0 到 48.0 dB，步长 0.5 dB</translation>
    </message>
    <message>
        <source>Release time of the automatic gain control: 0 to 6000 ms</source>
        <translation>自动增益控制的释放时间：0 到 6000 ms</translation>
    </message>
    <message>
        <source>Hold time of the automatic gain control: 0 to 6000 ms</source>
        <translation>自动增益控制的保持时间：0 到 6000 ms</translation>
    </message>
    <message>
        <source>Attack time of the automatic gain control: 0 to 6000 ms</source>
        <translation>自动增益控制的启动时间：0 到 6000 ms</translation>
    </message>
    <message>
        <source>Automatic gain control: output level against input level, both in dB (drawn only)</source>
        <translation>自动增益控制：输出电平与输入电平的关系，单位均为 dB（仅显示）</translation>
    </message>
    <message>
        <source>Switch the expander on or off (drawn only)</source>
        <translation>开启或关闭扩张器（仅显示）</translation>
    </message>
    <message>
        <source>Soft knee of the expander</source>
        <translation>扩张器的软拐点</translation>
    </message>
    <message>
        <source>Knee of the expander: -80 to 0 dB</source>
        <translation>扩张器的拐点：-80 到 0 dB</translation>
    </message>
    <message>
        <source>Ratio of the expander: 1 to 99 %</source>
        <translation>扩张器的比例：1 到 99 %</translation>
    </message>
    <message>
        <source>Entry time of the expander: 0 to 65535 ms</source>
        <translation>扩张器的进入时间：0 到 65535 ms</translation>
    </message>
    <message>
        <source>Exit time of the expander: 0 to 65535 ms</source>
        <translation>扩张器的退出时间：0 到 65535 ms</translation>
    </message>
    <message>
        <source>Expander: output level against input level, both in dB (drawn only)</source>
        <translation>扩张器：输出电平与输入电平的关系，单位均为 dB（仅显示）</translation>
    </message>
    <message>
        <source>Switch the compressor on or off (drawn only)</source>
        <translation>开启或关闭压缩器（仅显示）</translation>
    </message>
    <message>
        <source>Soft knee of the compressor</source>
        <translation>压缩器的软拐点</translation>
    </message>
    <message>
        <source>Knee of the compressor: -80 to 0 dB</source>
        <translation>压缩器的拐点：-80 到 0 dB</translation>
    </message>
    <message>
        <source>Ratio of the compressor: 1 to 99 %</source>
        <translation>压缩器的比例：1 到 99 %</translation>
    </message>
    <message>
        <source>Entry time of the compressor: 0 to 65535 ms</source>
        <translation>压缩器的进入时间：0 到 65535 ms</translation>
    </message>
    <message>
        <source>Exit time of the compressor: 0 to 65535 ms</source>
        <translation>压缩器的退出时间：0 到 65535 ms</translation>
    </message>
    <message>
        <source>Compressor: output level against input level, both in dB (drawn only)</source>
        <translation>压缩器：输出电平与输入电平的关系，单位均为 dB（仅显示）</translation>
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
        <translation>EQ 分析</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>电平（dB）</translation>
    </message>
    <message>
        <source>Ideal (double precision)</source>
        <translation>理想值（双精度）</translation>
    </message>
    <message>
        <source>As the device runs it (fixed point)</source>
        <translation>设备实际运算（定点）</translation>
    </message>
    <message>
        <source>Phase (degrees)</source>
        <translation>相位（度）</translation>
    </message>
    <message>
        <source>Group delay (ms)</source>
        <translation>群延迟（ms）</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>Group delay</source>
        <translation>群延迟</translation>
    </message>
    <message>
        <source>Set:</source>
        <translation>组：</translation>
    </message>
    <message>
        <source>Largest difference between fixed point and ideal: %1 dB at %2 Hz%3</source>
        <translation>定点与理想值之间的最大差值：%1 dB，位于 %2 Hz%3</translation>
    </message>
    <message>
        <source> (ALL_EN of this set is off)</source>
        <translation>（该组的 ALL_EN 已关闭）</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>频率（Hz）</translation>
    </message>
</context>
<context>
    <name>EqImportDialog</name>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Import EQ text: %1</source>
        <translation>导入 EQ 文本：%1</translation>
    </message>
    <message>
        <source>Import into the set:</source>
        <translation>导入到组：</translation>
    </message>
    <message>
        <source>The file has %1 filters; a set has 5 bands.</source>
        <translation>文件有 %1 个滤波器；一组只有 5 个频段。</translation>
    </message>
    <message>
        <source>Use the first five filters</source>
        <translation>使用前五个滤波器</translation>
    </message>
    <message>
        <source>Fit the five bands to the full response of all %1 filters...</source>
        <translation>将五个频段拟合到全部 %1 个滤波器的完整响应...</translation>
    </message>
    <message>
        <source>Changes to what the file says:</source>
        <translation>相对于文件内容的改动：</translation>
    </message>
    <message>
        <source>Bands after the import:</source>
        <translation>导入后的频段：</translation>
    </message>
    <message>
        <source>The five bands will be fitted to the response of the %1 filters as written; the fit shows its result before anything is stored.</source>
        <translation>五个频段将拟合到文件中所写 %1 个滤波器的响应；拟合先显示结果，之后才会保存。</translation>
    </message>
    <message>
        <source>Every value is taken as the file gives it.</source>
        <translation>所有值均按文件中的原值采用。</translation>
    </message>
    <message>
        <source>Set the %1 digital gain to %2 dB (the file&apos;s preamp is %3 dB)</source>
        <translation>将 %1 数字增益设为 %2 dB（文件的前置增益为 %3 dB）</translation>
    </message>
    <message>
        <source>Fit...</source>
        <translation>拟合...</translation>
    </message>
    <message>
        <source>%1 (%2 filters)</source>
        <translation>%1（%2 个滤波器）</translation>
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
        <translation>频率</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>BYPASS</source>
        <translation>BYPASS</translation>
    </message>
    <message>
        <source>Switch this band on or off</source>
        <translation>开启或关闭该频段</translation>
    </message>
    <message>
        <source>Peak filter: raises or lowers the band around its frequency by its gain; Q sets the width</source>
        <translation>峰值滤波：在频段频率附近按增益提升或衰减；Q 决定宽度</translation>
    </message>
    <message>
        <source>Low-pass filter: passes what lies below the band frequency</source>
        <translation>低通滤波：通过频段频率以下的部分</translation>
    </message>
    <message>
        <source>High-pass filter: passes what lies above the band frequency</source>
        <translation>高通滤波：通过频段频率以上的部分</translation>
    </message>
    <message>
        <source>Low shelf: raises or lowers everything below the band frequency by the gain</source>
        <translation>低架滤波：将频段频率以下的部分按增益提升或衰减</translation>
    </message>
    <message>
        <source>High shelf: raises or lowers everything above the band frequency by the gain</source>
        <translation>高架滤波：将频段频率以上的部分按增益提升或衰减</translation>
    </message>
    <message>
        <source>Band gain in whole dB: -12 to +12 dB</source>
        <translation>频段增益，整数 dB：-12 到 +12 dB</translation>
    </message>
    <message>
        <source>Band gain: -12.0 to +12.0 dB in steps of 0.1 dB</source>
        <translation>频段增益：-12.0 到 +12.0 dB，步长 0.1 dB</translation>
    </message>
    <message>
        <source>Band frequency: 15 Hz to 20000 Hz (shown in kHz from 1000 Hz up)</source>
        <translation>频段频率：15 Hz 到 20000 Hz（1000 Hz 起以 kHz 显示）</translation>
    </message>
    <message>
        <source>Band Q: 0.2 to 60.0 in steps of 0.1; a higher Q is a narrower band</source>
        <translation>频段 Q 值：0.2 到 60.0，步长 0.1；Q 越高频带越窄</translation>
    </message>
    <message>
        <source>Equalizer set to edit: ADC (capture path) or DAC (playback path)</source>
        <translation>要编辑的均衡器组：ADC（录音通路）或 DAC（播放通路）</translation>
    </message>
    <message>
        <source>Switch the whole equalizer set on or off</source>
        <translation>开启或关闭整组均衡器</translation>
    </message>
    <message>
        <source>Reset the five bands of this set</source>
        <translation>复位该组的五个频段</translation>
    </message>
    <message>
        <source>Show or hide the BYPASS notice on the plot</source>
        <translation>在曲线图上显示或隐藏 BYPASS 提示</translation>
    </message>
    <message>
        <source>Response of the set: 20 Hz to 20 kHz, gain in dB. Drag a band point to change its frequency and gain.</source>
        <translation>该组的频率响应：20 Hz 到 20 kHz，增益单位 dB。拖动频段点可改变其频率和增益。</translation>
    </message>
</context>
<context>
    <name>EqTextNotes</name>
    <message>
        <source>line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>expected ON or OFF and a filter type after the colon</source>
        <translation>冒号后应为 ON 或 OFF 及滤波器类型</translation>
    </message>
    <message>
        <source>filter type %1 is not one the device has (PK, LS, HS, LP, HP)</source>
        <translation>滤波器类型 %1 不是设备所有的类型（PK、LS、HS、LP、HP）</translation>
    </message>
    <message>
        <source>no frequency (&quot;Fc &lt;number&gt; Hz&quot;)</source>
        <translation>缺少频率（&quot;Fc &lt;数值&gt; Hz&quot;）</translation>
    </message>
    <message>
        <source>frequency %1 Hz is not above 0</source>
        <translation>频率 %1 Hz 不大于 0</translation>
    </message>
    <message>
        <source>gain %1 is not a number</source>
        <translation>增益 %1 不是数值</translation>
    </message>
    <message>
        <source>no gain (&quot;Gain &lt;number&gt; dB&quot;)</source>
        <translation>缺少增益（&quot;Gain &lt;数值&gt; dB&quot;）</translation>
    </message>
    <message>
        <source>Q %1 is not a number above 0</source>
        <translation>Q %1 不是大于 0 的数值</translation>
    </message>
    <message>
        <source>bandwidth %1 octaves is not a number above 0</source>
        <translation>带宽 %1 倍频程不是大于 0 的数值</translation>
    </message>
    <message>
        <source>unexpected text &quot;%1&quot;</source>
        <translation>意外的文字 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>expected &quot;Preamp: &lt;number&gt; dB&quot;</source>
        <translation>应为 &quot;Preamp: &lt;数值&gt; dB&quot;</translation>
    </message>
    <message>
        <source>not an equalizer line: &quot;%1&quot;</source>
        <translation>不是均衡器行：&quot;%1&quot;</translation>
    </message>
    <message>
        <source>band %1 (line %2): %3</source>
        <translation>频段 %1（第 %2 行）：%3</translation>
    </message>
    <message>
        <source>%1 %2%4 clamped to %3%4</source>
        <translation>%1 %2%4 限制为 %3%4</translation>
    </message>
    <message>
        <source>%1 %2%4 rounded to %3%4</source>
        <translation>%1 %2%4 取整为 %3%4</translation>
    </message>
    <message>
        <source>frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>gain</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>gain %1 dB ignored: low-pass and high-pass have none</source>
        <translation>忽略增益 %1 dB：低通和高通没有增益</translation>
    </message>
    <message>
        <source>no Q given, 0.7 used</source>
        <translation>未给出 Q，使用 0.7</translation>
    </message>
    <message>
        <source>%1 ignored</source>
        <translation>已忽略 %1</translation>
    </message>
    <message>
        <source>the file has %1 filters; only the first 5 were used</source>
        <translation>文件有 %1 个滤波器；只使用前 5 个</translation>
    </message>
    <message>
        <source>band %1: not in the file, set flat (peak, 0 dB)</source>
        <translation>频段 %1：文件中没有，设为平直（峰值，0 dB）</translation>
    </message>
    <message>
        <source>%1 set: ALL_EN switched on</source>
        <translation>%1 组：已打开 ALL_EN</translation>
    </message>
    <message>
        <source>preamp %1 dB suggested as digital gain %2 dB</source>
        <translation>前置增益 %1 dB 建议为数字增益 %2 dB</translation>
    </message>
    <message>
        <source>shelf slope %1 dB per octave is not a number above 0</source>
        <translation>搁架斜率 %1 dB/倍频程不是大于 0 的数值</translation>
    </message>
    <message>
        <source>bandwidth %1 octaves is too wide for any filter</source>
        <translation>带宽 %1 倍频程对任何滤波器都太宽</translation>
    </message>
    <message>
        <source>the file writes numbers both with decimal commas (line %1) and decimal points (line %2); which is meant cannot be told</source>
        <translation>文件中的数字既用小数逗号（第 %1 行）又用小数点（第 %2 行）；无法判断哪种才是本意</translation>
    </message>
    <message>
        <source>a number like &quot;1,000&quot; may be a decimal comma or a thousands comma, and no other number in the file tells which; write it as 1000 or 1,0</source>
        <translation>像 &quot;1,000&quot; 这样的数字可能是小数逗号，也可能是千位分隔符，文件中没有其他数字能说明是哪一种；请写成 1000 或 1,0</translation>
    </message>
    <message>
        <source>filter skipped: it acts on channels %1 (&quot;Channel:&quot; on line %2), not on L and R</source>
        <translation>已跳过滤波器：它作用于声道 %1（第 %2 行的 &quot;Channel:&quot;），不是 L 和 R</translation>
    </message>
    <message>
        <source>filter taken: it acts on channels %1 (&quot;Channel:&quot; on line %2)</source>
        <translation>已采用滤波器：它作用于声道 %1（第 %2 行的 &quot;Channel:&quot;）</translation>
    </message>
    <message>
        <source>%1 is not a number, %2%3 used</source>
        <translation>%1 不是数值，使用 %2%3</translation>
    </message>
    <message>
        <source>shelf slope %1 dB per octave is steeper than a shelf can be; 12 dB per octave used</source>
        <translation>搁架斜率 %1 dB/倍频程超出搁架滤波器所能达到的陡度；使用 12 dB/倍频程</translation>
    </message>
    <message>
        <source>%1C slope %2 dB per octave (S %3) taken as Q %4</source>
        <translation>%1C 斜率 %2 dB/倍频程（S %3）按 Q %4 处理</translation>
    </message>
    <message>
        <source>%1 %2dB: corner %3 Hz taken as centre %4 Hz, Q %5</source>
        <translation>%1 %2dB：转折频率 %3 Hz 按中心频率 %4 Hz、Q %5 处理</translation>
    </message>
    <message>
        <source>line %1: high shelf put on band 1, the only band that holds one (the bands are in series, so the response is the same)</source>
        <translation>第 %1 行：高架放在频段 1，这是唯一能放高架的频段（各频段串联，响应相同）</translation>
    </message>
    <message>
        <source>line %1: left out: only band 1 holds a high shelf and it holds another already</source>
        <translation>第 %1 行：已略去：只有频段 1 能放高架，而它已有另一个</translation>
    </message>
</context>
<context>
    <name>FileAccess</name>
    <message>
        <source>no such file</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>这是文件夹，不是文件</translation>
    </message>
    <message>
        <source>not a regular file (a pipe or a device)</source>
        <translation>不是普通文件（管道或设备）</translation>
    </message>
    <message>
        <source>%1 bytes, more than the %2 bytes a file of this kind can have</source>
        <translation>%1 字节，超过此类文件的上限 %2 字节</translation>
    </message>
    <message>
        <source>more than the %1 bytes a file of this kind can have</source>
        <translation>超过此类文件的上限 %1 字节</translation>
    </message>
    <message>
        <source>line %1: binary content (a NUL byte), not a text file</source>
        <translation>第 %1 行：二进制内容（NUL 字节），不是文本文件</translation>
    </message>
    <message>
        <source>UTF-16 text without a byte order mark is not supported; save the file as UTF-8</source>
        <translation>不支持没有字节顺序标记的 UTF-16 文本；请将文件另存为 UTF-8</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes were written</source>
        <translation>只写入了 %2 字节中的 %1 字节</translation>
    </message>
</context>
<context>
    <name>FileMenu</name>
    <message>
        <source>Bin File(*.bin)</source>
        <translation>程序文件 (*.bin)</translation>
    </message>
    <message>
        <source>生成源文件</source>
        <translation>生成源文件</translation>
    </message>
    <message>
        <source>导入源文件</source>
        <translation>导入源文件</translation>
    </message>
    <message>
        <source>文件有 %1 字节，超过程序文件的上限 %2 字节</source>
        <translation>文件有 %1 字节，超过程序文件的上限 %2 字节</translation>
    </message>
    <message>
        <source>只读到 %1 字节，文件有 %2 字节</source>
        <translation>只读到 %1 字节，文件有 %2 字节</translation>
    </message>
    <message>
        <source>无法读取文件 &quot;%1&quot;：%2</source>
        <translation>无法读取文件 &quot;%1&quot;：%2</translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;：%2</source>
        <translation>无法写入文件 &quot;%1&quot;：%2</translation>
    </message>
    <message>
        <source>请先选择程序文件</source>
        <translation>请先选择程序文件</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 只有 %2 字节，不足 %3 字节，没有完整的配置区；配置未改变。</source>
        <translation>文件 &quot;%1&quot; 只有 %2 字节，不足 %3 字节，没有完整的配置区；配置未改变。</translation>
    </message>
    <message>
        <source>请先选择用户程序文件（不会改动它：配置写入同一文件夹中的新文件 &lt;文件名&gt;_new.bin）</source>
        <translation>请先选择用户程序文件（不会改动它：配置写入同一文件夹中的新文件 &lt;文件名&gt;_new.bin）</translation>
    </message>
</context>
<context>
    <name>FitDialog</name>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Fit to target: %1</source>
        <translation>拟合目标曲线：%1</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>电平（dB）</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>Fitted bands</source>
        <translation>拟合的频段</translation>
    </message>
    <message>
        <source>Fitting the five bands to the target...</source>
        <translation>正在将五个频段拟合到目标曲线...</translation>
    </message>
    <message>
        <source>Store into the set:</source>
        <translation>存入组：</translation>
    </message>
    <message>
        <source>Fitted bands, offset %1 dB</source>
        <translation>拟合的频段，偏移 %1 dB</translation>
    </message>
    <message>
        <source>Also set the set&apos;s digital gain to the offset (%1 dB)</source>
        <translation>同时将该组的数字增益设为偏移量（%1 dB）</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>频率（Hz）</translation>
    </message>
    <message>
        <source> dB</source>
        <translation> dB</translation>
    </message>
    <message>
        <source>The most the five bands together may lift any frequency; 0 allows cuts only</source>
        <translation>五个频段合起来对任一频率的最大提升；0 表示只允许衰减</translation>
    </message>
    <message>
        <source>Largest boost:</source>
        <translation>最大提升：</translation>
    </message>
    <message>
        <source>RMS error %1 dB, maximum error %2 dB (%3 - %4, after an offset of %5 dB); largest boost %6 dB</source>
        <translation>均方根误差 %1 dB，最大误差 %2 dB（%3 - %4，偏移 %5 dB 之后）；最大提升 %6 dB</translation>
    </message>
    <message>
        <source>The fit needs a digital gain of %1 dB, beyond what the digital gain can hold; the nearest is %2 dB.</source>
        <translation>拟合需要 %1 dB 的数字增益，超出数字增益的范围；最接近的是 %2 dB。</translation>
    </message>
</context>
<context>
    <name>MeasureDialog</name>
    <message>
        <source>Measure</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>拟合</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Measure again</source>
        <translation>再次测量</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>打开...</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>保存...</translation>
    </message>
    <message>
        <source>Measure and tune</source>
        <translation>测量与调校</translation>
    </message>
    <message>
        <source> dBFS</source>
        <translation> dBFS</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>1/%1 octave</source>
        <translation>1/%1 倍频程</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>平直</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>倾斜</translation>
    </message>
    <message>
        <source>File...</source>
        <translation>文件...</translation>
    </message>
    <message>
        <source> dB/octave</source>
        <translation> dB/倍频程</translation>
    </message>
    <message>
        <source>Input %v dBFS</source>
        <translation>输入 %v dBFS</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>电平（dB）</translation>
    </message>
    <message>
        <source>Measured</source>
        <translation>测量值</translation>
    </message>
    <message>
        <source>Predicted</source>
        <translation>预测值</translation>
    </message>
    <message>
        <source>Measured again</source>
        <translation>再次测量值</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>Noise floor</source>
        <translation>本底噪声</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>输出：</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>输入：</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>电平：</translation>
    </message>
    <message>
        <source>Sweeps:</source>
        <translation>扫频次数：</translation>
    </message>
    <message>
        <source>Sweep length:</source>
        <translation>扫频时长：</translation>
    </message>
    <message>
        <source>Smoothing:</source>
        <translation>平滑：</translation>
    </message>
    <message>
        <source>Set:</source>
        <translation>组：</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>目标：</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>窗口：</translation>
    </message>
    <message>
        <source>Connect the codec&apos;s output to the measuring microphone or coupler and its input, choose the devices and measure.</source>
        <translation>把编解码器的输出接到测量麦克风或耦合器，再接回其输入，选择设备后开始测量。</translation>
    </message>
    <message>
        <source>No audio device to measure with.</source>
        <translation>没有可用于测量的音频设备。</translation>
    </message>
    <message>
        <source>Output and input must both be the virtual codec or both sound-card devices.</source>
        <translation>输出和输入必须都是虚拟编解码器，或都是声卡设备。</translation>
    </message>
    <message>
        <source>Measuring again...</source>
        <translation>正在再次测量...</translation>
    </message>
    <message>
        <source>Measuring...</source>
        <translation>正在测量...</translation>
    </message>
    <message>
        <source>The measurement failed: %1</source>
        <translation>测量失败：%1</translation>
    </message>
    <message>
        <source>Measured: latency %1 ms, input peak %2 dBFS, noise %3 dBFS RMS.</source>
        <translation>已测量：延迟 %1 ms，输入峰值 %2 dBFS，噪声 %3 dBFS RMS。</translation>
    </message>
    <message>
        <source>Fitting the five bands to target − measurement...</source>
        <translation>正在把五个频段拟合到“目标 − 测量值”...</translation>
    </message>
    <message>
        <source>Fitted. Apply writes the bands to the %1 set.</source>
        <translation>已拟合。“应用”把这些频段写入 %1 组。</translation>
    </message>
    <message>
        <source>Applied. Measure again to see what changed.</source>
        <translation>已应用。再次测量可查看变化。</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>已取消。</translation>
    </message>
    <message>
        <source>Measurements (*.csv *.txt);;All files (*)</source>
        <translation>测量文件 (*.csv *.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Open measurement</source>
        <translation>打开测量文件</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used: %2</source>
        <translation>&quot;%1&quot; 无法使用：%2</translation>
    </message>
    <message>
        <source>Opened %1.</source>
        <translation>已打开 %1。</translation>
    </message>
    <message>
        <source>Save measurement</source>
        <translation>保存测量文件</translation>
    </message>
    <message>
        <source>before %1 dB</source>
        <translation>之前 %1 dB</translation>
    </message>
    <message>
        <source>predicted %1 dB</source>
        <translation>预测 %1 dB</translation>
    </message>
    <message>
        <source>Measured again (level %1 dB)</source>
        <translation>再次测量值（电平 %1 dB）</translation>
    </message>
    <message>
        <source>measured again %1 dB</source>
        <translation>再次测量 %1 dB</translation>
    </message>
    <message>
        <source>Residual from the target, RMS over 20 Hz - 20 kHz after the best constant offset: %1</source>
        <translation>与目标的残差（20 Hz - 20 kHz 的均方根，扣除最佳恒定偏移后）：%1</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>频率（Hz）</translation>
    </message>
</context>
<context>
    <name>OpenFailureText</name>
    <message>
        <source>Permission denied: this user may not open the device. Install the udev rule %1 (sudo cmake --install build, then sudo udevadm control --reload &amp;&amp; sudo udevadm trigger) and plug the device in again.</source>
        <translation>权限不足：当前用户不能打开该设备。请安装 udev 规则 %1（sudo cmake --install build，然后 sudo udevadm control --reload &amp;&amp; sudo udevadm trigger），再重新插入设备。</translation>
    </message>
    <message>
        <source>The device is busy: another program has it open. Close that program and try again.</source>
        <translation>设备忙：另一个程序已将其打开。请关闭该程序后重试。</translation>
    </message>
    <message>
        <source>The device is gone: it was unplugged or reset. Plug it in, refresh the list and try again.</source>
        <translation>设备已不在：已被拔出或复位。请插入设备，刷新列表后重试。</translation>
    </message>
    <message>
        <source>The device did not open.</source>
        <translation>设备未能打开。</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>原因：%1</translation>
    </message>
</context>
<context>
    <name>PresetActions</name>
    <message>
        <source>Open preset...</source>
        <translation>打开预设...</translation>
    </message>
    <message>
        <source>Save preset...</source>
        <translation>保存预设...</translation>
    </message>
    <message>
        <source>EQ</source>
        <translation>EQ</translation>
    </message>
    <message>
        <source>Import EQ text...</source>
        <translation>导入 EQ 文本...</translation>
    </message>
    <message>
        <source>Export ADC set as EQ text...</source>
        <translation>将 ADC 组导出为 EQ 文本...</translation>
    </message>
    <message>
        <source>Export DAC set as EQ text...</source>
        <translation>将 DAC 组导出为 EQ 文本...</translation>
    </message>
    <message>
        <source>Fit to target...</source>
        <translation>拟合目标曲线...</translation>
    </message>
    <message>
        <source>EQ analysis...</source>
        <translation>EQ 分析...</translation>
    </message>
    <message>
        <source>Copy ADC set to DAC</source>
        <translation>将 ADC 组复制到 DAC</translation>
    </message>
    <message>
        <source>Copy DAC set to ADC</source>
        <translation>将 DAC 组复制到 ADC</translation>
    </message>
    <message>
        <source>The configuration is being transferred (SYNC or DOWNLOAD); nothing was changed. Try again when it is done.</source>
        <translation>配置正在传输中（SYNC 或 DOWNLOAD）；未做任何更改。请在传输结束后重试。</translation>
    </message>
    <message>
        <source>Open preset</source>
        <translation>打开预设</translation>
    </message>
    <message>
        <source>%1
Nothing was changed.</source>
        <translation>%1
未做任何更改。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds the same 256 words as the host image; nothing to change.</source>
        <translation>&quot;%1&quot; 与主机映像的 256 个字完全相同；无需更改。</translation>
    </message>
    <message>
        <source>Open preset: %1</source>
        <translation>打开预设：%1</translation>
    </message>
    <message>
        <source>Host image</source>
        <translation>主机映像</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>保存预设</translation>
    </message>
    <message>
        <source>Import EQ text</source>
        <translation>导入 EQ 文本</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no filter that is ON; nothing was changed.</source>
        <translation>&quot;%1&quot; 中没有处于 ON 状态的滤波器；未做任何更改。</translation>
    </message>
    <message>
        <source>Export %1 set as EQ text</source>
        <translation>将 %1 组导出为 EQ 文本</translation>
    </message>
    <message>
        <source>Fit to target</source>
        <translation>拟合目标曲线</translation>
    </message>
    <message>
        <source>Copy %1 set to %2</source>
        <translation>将 %1 组复制到 %2</translation>
    </message>
    <message>
        <source>EQ text %1 imported</source>
        <translation>已导入 EQ 文本 %1</translation>
    </message>
    <message>
        <source>Measure and tune...</source>
        <translation>测量与调校...</translation>
    </message>
    <message>
        <source>Measure and tune</source>
        <translation>测量与调校</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>目标</translation>
    </message>
</context>
<context>
    <name>PresetFile</name>
    <message>
        <source>(not a number)</source>
        <translation>（不是数值）</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>频率（Hz）</translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation>增益（dB）</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Band %1</source>
        <translation>频段 %1</translation>
    </message>
    <message>
        <source>Presets (*.json);;All files (*)</source>
        <translation>预设 (*.json);;所有文件 (*)</translation>
    </message>
    <message>
        <source>EQ text (*.txt);;All files (*)</source>
        <translation>EQ 文本 (*.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Target curves (*.txt *.csv);;All files (*)</source>
        <translation>目标曲线 (*.txt *.csv);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>无法读取 &quot;%1&quot;：%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used: %2</source>
        <translation>&quot;%1&quot; 无法使用：%2</translation>
    </message>
    <message>
        <source>%1
Nothing was changed.</source>
        <translation>%1
未做任何更改。</translation>
    </message>
    <message>
        <source>Peak</source>
        <translation>峰值</translation>
    </message>
    <message>
        <source>Low-pass</source>
        <translation>低通</translation>
    </message>
    <message>
        <source>High-pass</source>
        <translation>高通</translation>
    </message>
    <message>
        <source>Low shelf</source>
        <translation>低架</translation>
    </message>
    <message>
        <source>High shelf</source>
        <translation>高架</translation>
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
        <translation>地址：0x </translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Value:   0x </source>
        <translation>值：0x </translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>协议版本</source>
        <translation>协议版本</translation>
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
        <translation>协议版本</translation>
    </message>
    <message>
        <source>Identification texts and protocol word the device supplies (after SYNC)</source>
        <translation>设备提供的标识文本和协议字（SYNC 之后显示）</translation>
    </message>
    <message>
        <source>Address, hexadecimal, up to 8 digits: 0 to 100 is a configuration word, above 100 a chip register</source>
        <translation>地址，十六进制，最多 8 位：0 到 100 为配置字，大于 100 为芯片寄存器</translation>
    </message>
    <message>
        <source>Read the value at the address from the device</source>
        <translation>从设备读取该地址的值</translation>
    </message>
    <message>
        <source>Value, hexadecimal, up to 8 digits (0 to FFFFFFFF); reads &quot;error&quot; when the device did not answer</source>
        <translation>值，十六进制，最多 8 位（0 到 FFFFFFFF）；设备无应答时显示“error”</translation>
    </message>
    <message>
        <source>Write the value to the address on the device</source>
        <translation>将值写入设备的该地址</translation>
    </message>
</context>
<context>
    <name>RtAudioIo</name>
    <message>
        <source>Cancelled.</source>
        <translation>已取消。</translation>
    </message>
    <message>
        <source>No sound output found.</source>
        <translation>找不到声音输出。</translation>
    </message>
    <message>
        <source>No sound input found.</source>
        <translation>找不到声音输入。</translation>
    </message>
    <message>
        <source>The output device &quot;%1&quot; is not present.</source>
        <translation>输出设备 &quot;%1&quot; 不存在。</translation>
    </message>
    <message>
        <source>The input device &quot;%1&quot; is not present.</source>
        <translation>输入设备 &quot;%1&quot; 不存在。</translation>
    </message>
    <message>
        <source>Output and input must be devices of the same audio system.</source>
        <translation>输出和输入必须是同一音频系统的设备。</translation>
    </message>
    <message>
        <source>The audio stream stopped before the end of the sweep.</source>
        <translation>音频流在扫频结束前停止了。</translation>
    </message>
    <message>
        <source>Samples were lost while recording (input overflow); try again.</source>
        <translation>录音时丢失了采样（输入溢出）；请重试。</translation>
    </message>
    <message>
        <source>Audio error: %1</source>
        <translation>音频错误：%1</translation>
    </message>
</context>
<context>
    <name>TargetCurve</name>
    <message>
        <source>%1: level %2 dB is beyond the %3 dB a target can ask for</source>
        <translation>%1：电平 %2 dB 超出目标曲线可要求的 %3 dB</translation>
    </message>
</context>
<context>
    <name>TrafficDecode</name>
    <message numerus="yes">
        <source>unknown report of %n byte(s): %1</source>
        <translation>
            <numerusform>%n 字节的未知报告：%1</numerusform>
        </translation>
    </message>
    <message>
        <source>W word %1 = %2</source>
        <translation>W 字 %1 = %2</translation>
    </message>
    <message>
        <source>R word %1</source>
        <translation>R 字 %1</translation>
    </message>
    <message>
        <source>S (save to flash)</source>
        <translation>S（保存到闪存）</translation>
    </message>
    <message>
        <source>C (clear flash)</source>
        <translation>C（擦除闪存）</translation>
    </message>
    <message>
        <source>register read %1</source>
        <translation>读寄存器 %1</translation>
    </message>
    <message>
        <source>register write %1 = %2 (no reply)</source>
        <translation>写寄存器 %1 = %2（无应答）</translation>
    </message>
    <message>
        <source>command 0x%1, address %2, value %3</source>
        <translation>命令 0x%1，地址 %2，值 %3</translation>
    </message>
    <message numerus="yes">
        <source>short reply of %n byte(s): %1</source>
        <translation>
            <numerusform>只有 %n 字节的短应答：%1</numerusform>
        </translation>
    </message>
    <message>
        <source>unsolicited report: %1</source>
        <translation>未请求的报告：%1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>status %1 (failed)</source>
        <translation>状态 %1（失败）</translation>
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
        <translation>寄存器 %1 → %2</translation>
    </message>
    <message>
        <source>reply to command 0x%1: %2</source>
        <translation>对命令 0x%1 的应答：%2</translation>
    </message>
</context>
<context>
    <name>TrafficDock</name>
    <message>
        <source>Traffic log</source>
        <translation>通信记录</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Save as text...</source>
        <translation>另存为文本...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Save traffic log</source>
        <translation>保存通信记录</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>文本文件 (*.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>记录无法保存到 %1：%2</translation>
    </message>
</context>
<context>
    <name>UndoRecorder</name>
    <message>
        <source>Edit word %1</source>
        <translation>编辑字 %1</translation>
    </message>
    <message>
        <source>Edit words %1-%2</source>
        <translation>编辑字 %1-%2</translation>
    </message>
    <message>
        <source>Configuration loaded from a file</source>
        <translation>从文件载入配置</translation>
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
        <translation>PGA（模拟音量）</translation>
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
        <translation>Digital（数字音量）</translation>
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
        <translation>静音</translation>
    </message>
    <message>
        <source>Analog (PGA) gain of the ADC, in dB: one of the device&apos;s eight steps</source>
        <translation>ADC 的模拟（PGA）增益，单位 dB：设备提供的八档之一</translation>
    </message>
    <message>
        <source>Analog (PGA) gain of both DAC channels: mute, or -18.0 to +3.0 dB in steps of 1.5 dB</source>
        <translation>两个 DAC 声道的模拟（PGA）增益：静音，或 -18.0 到 +3.0 dB，步长 1.5 dB</translation>
    </message>
    <message>
        <source>Digital gain of the ADC: -60.0 to +12.0 dB; the device keeps it in steps of 0.5 dB</source>
        <translation>ADC 数字增益：-60.0 到 +12.0 dB；设备按 0.5 dB 步长保存</translation>
    </message>
    <message>
        <source>Digital gain of the left DAC channel: -60.0 to +12.0 dB; the device keeps it in steps of 0.5 dB</source>
        <translation>DAC 左声道数字增益：-60.0 到 +12.0 dB；设备按 0.5 dB 步长保存</translation>
    </message>
    <message>
        <source>Digital gain of the right DAC channel: -60.0 to +12.0 dB; the device keeps it in steps of 0.5 dB</source>
        <translation>DAC 右声道数字增益：-60.0 到 +12.0 dB；设备按 0.5 dB 步长保存</translation>
    </message>
</context>
<context>
    <name>VirtualCodecAudio</name>
    <message>
        <source>The virtual codec has only the device &quot;%1&quot;.</source>
        <translation>虚拟编解码器只有设备 &quot;%1&quot;。</translation>
    </message>
    <message>
        <source>The virtual codec runs at %1 Hz only.</source>
        <translation>虚拟编解码器只能以 %1 Hz 运行。</translation>
    </message>
</context>
<context>
    <name>WordMeaning</name>
    <message>
        <source>Version text</source>
        <translation>版本文本</translation>
    </message>
    <message>
        <source>DATE text</source>
        <translation>DATE 文本</translation>
    </message>
    <message>
        <source>TIME text</source>
        <translation>TIME 文本</translation>
    </message>
    <message>
        <source>GIT text</source>
        <translation>GIT 文本</translation>
    </message>
    <message>
        <source>USB manufacturer</source>
        <translation>USB 制造商</translation>
    </message>
    <message>
        <source>USB product</source>
        <translation>USB 产品</translation>
    </message>
    <message>
        <source>USB serial number</source>
        <translation>USB 序列号</translation>
    </message>
    <message>
        <source>on</source>
        <translation>开</translation>
    </message>
    <message>
        <source>off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>other bits %1</source>
        <translation>其他位 %1</translation>
    </message>
    <message>
        <source>peak</source>
        <translation>峰值</translation>
    </message>
    <message>
        <source>low-pass</source>
        <translation>低通</translation>
    </message>
    <message>
        <source>high-pass</source>
        <translation>高通</translation>
    </message>
    <message>
        <source>low shelf</source>
        <translation>低架</translation>
    </message>
    <message>
        <source>high shelf</source>
        <translation>高架</translation>
    </message>
    <message>
        <source>undefined type %1</source>
        <translation>未定义类型 %1</translation>
    </message>
    <message>
        <source>ADC EQ</source>
        <translation>ADC 均衡器</translation>
    </message>
    <message>
        <source>DAC EQ</source>
        <translation>DAC 均衡器</translation>
    </message>
    <message>
        <source>all-enable %1</source>
        <translation>总开关 %1</translation>
    </message>
    <message>
        <source>one DAC channel</source>
        <translation>单 DAC 声道</translation>
    </message>
    <message>
        <source>two DAC channels</source>
        <translation>双 DAC 声道</translation>
    </message>
    <message>
        <source>protocol %1</source>
        <translation>协议 %1</translation>
    </message>
    <message>
        <source>base list</source>
        <translation>基本表</translation>
    </message>
    <message>
        <source>list 6 dB lower</source>
        <translation>低 6 dB 的表</translation>
    </message>
    <message>
        <source>index %1 (%2)</source>
        <translation>索引 %1（%2）</translation>
    </message>
    <message>
        <source>index %1 (outside the list)</source>
        <translation>索引 %1（超出列表）</translation>
    </message>
    <message>
        <source>left %1, right %2</source>
        <translation>左 %1，右 %2</translation>
    </message>
    <message>
        <source>%1, THlow %2, THhigh %3, GateVol %4</source>
        <translation>%1，低门限 %2，高门限 %3，门增益 %4</translation>
    </message>
    <message>
        <source>attack %1, release %2</source>
        <translation>启动 %1，释放 %2</translation>
    </message>
    <message>
        <source>detection time %1</source>
        <translation>检测时间 %1</translation>
    </message>
    <message>
        <source>%1, soft knee %2, point %3</source>
        <translation>%1，软拐点 %2，拐点 %3</translation>
    </message>
    <message>
        <source>%1 header</source>
        <translation>%1 头字</translation>
    </message>
    <message>
        <source>%1 spare word</source>
        <translation>%1 备用字</translation>
    </message>
    <message>
        <source>%1 band %2 Q/type</source>
        <translation>%1 第 %2 段 Q 值/类型</translation>
    </message>
    <message>
        <source>%1 band %2 gain/frequency</source>
        <translation>%1 第 %2 段增益/频率</translation>
    </message>
    <message>
        <source>Protocol word</source>
        <translation>协议字</translation>
    </message>
    <message>
        <source>ADC analog gain list</source>
        <translation>ADC 模拟增益表</translation>
    </message>
    <message>
        <source>ADC analog gain</source>
        <translation>ADC 模拟增益</translation>
    </message>
    <message>
        <source>DAC analog gain</source>
        <translation>DAC 模拟增益</translation>
    </message>
    <message>
        <source>ADC digital gain</source>
        <translation>ADC 数字增益</translation>
    </message>
    <message>
        <source>DAC digital gain</source>
        <translation>DAC 数字增益</translation>
    </message>
    <message>
        <source>USB identity</source>
        <translation>USB 标识</translation>
    </message>
    <message>
        <source>Noise gate</source>
        <translation>噪声门</translation>
    </message>
    <message>
        <source>Noise gate times</source>
        <translation>噪声门时间</translation>
    </message>
    <message>
        <source>Noise gate detection</source>
        <translation>噪声门检测</translation>
    </message>
    <message>
        <source>Limiter</source>
        <translation>限幅器</translation>
    </message>
    <message>
        <source>Limiter times</source>
        <translation>限幅器时间</translation>
    </message>
    <message>
        <source>%1, bytes %2-%3: %4</source>
        <translation>%1，字节 %2-%3：%4</translation>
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
        <translation>文件</translation>
    </message>
    <message>
        <source>生成源文件</source>
        <translation>生成源文件</translation>
    </message>
    <message>
        <source>导入源文件</source>
        <translation>导入源文件</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>CLOSE</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>History...</source>
        <translation>历史...</translation>
    </message>
    <message>
        <source>Edit history</source>
        <translation>编辑历史</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>设置中的 CustomVID &quot;%1&quot; 无法识别，按厂商 %2 列出设备（0 为所有厂商）</source>
        <translation>设置中的 CustomVID &quot;%1&quot; 无法识别，按厂商 %2 列出设备（0 为所有厂商）</translation>
    </message>
    <message>
        <source>打开成功</source>
        <translation>打开成功</translation>
    </message>
    <message>
        <source>同步成功</source>
        <translation>同步成功</translation>
    </message>
    <message>
        <source>SYNC cancelled at word %1 of 256; the image is unchanged.</source>
        <translation>SYNC 在第 %1 个字（共 256 个）处取消；映像未改变。</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>同步失败</translation>
    </message>
    <message>
        <source>DOWNLOAD cancelled at word %1 of 256: the device now holds a mix of old and new words.</source>
        <translation>DOWNLOAD 在第 %1 个字（共 256 个）处取消：设备中现在新旧字混杂。</translation>
    </message>
    <message>
        <source>DOWNLOAD failed at word %1 of 256: the device now holds a mix of old and new words.</source>
        <translation>DOWNLOAD 在第 %1 个字（共 256 个）处失败：设备中现在新旧字混杂。</translation>
    </message>
    <message>
        <source>Devices found by Refresh, by product name. Choose one, then OPEN.</source>
        <translation>Refresh 找到的设备（按产品名称）。选择一个，然后按 OPEN。</translation>
    </message>
    <message>
        <source>Look for devices again and rebuild the list</source>
        <translation>重新查找设备并重建列表</translation>
    </message>
    <message>
        <source>Open the chosen device, or close the open one</source>
        <translation>打开所选设备，或关闭已打开的设备</translation>
    </message>
    <message>
        <source>Read all 256 configuration words from the device</source>
        <translation>从设备读取全部 256 个配置字</translation>
    </message>
    <message>
        <source>Write all 256 configuration words to the device</source>
        <translation>将全部 256 个配置字写入设备</translation>
    </message>
    <message>
        <source>Store the device&apos;s configuration in its flash, so that it is kept without power</source>
        <translation>将设备的配置保存到其闪存中，断电后仍然保留</translation>
    </message>
    <message>
        <source>Erase the configuration stored in the device&apos;s flash</source>
        <translation>擦除设备闪存中保存的配置</translation>
    </message>
    <message>
        <source>Analog and digital gains</source>
        <translation>模拟和数字增益</translation>
    </message>
    <message>
        <source>The two five-band parametric equalizers (ADC and DAC)</source>
        <translation>两个五段参数均衡器（ADC 和 DAC）</translation>
    </message>
    <message>
        <source>Noise gate and limiter</source>
        <translation>噪声门和限幅器</translation>
    </message>
    <message>
        <source>USB vendor id, product id and descriptor texts</source>
        <translation>USB 厂商 ID、产品 ID 和描述符文本</translation>
    </message>
    <message>
        <source>Identification texts; read and write single words and chip registers</source>
        <translation>标识文本；读写单个字和芯片寄存器</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>比较</translation>
    </message>
    <message>
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>Compare with device</source>
        <translation>与设备比较</translation>
    </message>
    <message>
        <source>Read the device&apos;s 256 words back and list those that differ from the host image</source>
        <translation>读回设备的 256 个字，列出与主机映像不同的字</translation>
    </message>
    <message>
        <source>Compare with program file...</source>
        <translation>与程序文件比较...</translation>
    </message>
    <message>
        <source>Compare device with program file...</source>
        <translation>将设备与程序文件比较...</translation>
    </message>
    <message>
        <source>not in flash</source>
        <translation>未存入闪存</translation>
    </message>
    <message>
        <source>Edits made since the last SAVE: the device forgets them when it restarts.</source>
        <translation>上次 SAVE 之后所做的编辑：设备重启后会丢失这些编辑。</translation>
    </message>
    <message>
        <source>Re-send</source>
        <translation>重发</translation>
    </message>
    <message>
        <source>Write the words the device did not get again</source>
        <translation>再次写入设备未收到的字</translation>
    </message>
    <message>
        <source>The device %1 was unplugged and is closed. Plug it in again and click OPEN.</source>
        <translation>设备 %1 已被拔出并已关闭。请重新插入设备并点击 OPEN。</translation>
    </message>
    <message>
        <source>The device %1 is back: click OPEN to reopen it.</source>
        <translation>设备 %1 已重新连接：点击 OPEN 重新打开。</translation>
    </message>
    <message>
        <source>Still saving to flash; please wait.</source>
        <translation>仍在保存到闪存；请稍候。</translation>
    </message>
    <message>
        <source>The device holds edits that are not stored in its flash; it forgets them when it restarts.</source>
        <translation>设备中有尚未保存到闪存的编辑；设备重启后会丢失这些编辑。</translation>
    </message>
    <message numerus="yes">
        <source>%n word(s) did not reach the device and are sent again first.</source>
        <translation>
            <numerusform>有 %n 个字未送达设备，将先重新发送。</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Close the device</source>
        <translation>关闭设备</translation>
    </message>
    <message>
        <source>Save to flash</source>
        <translation>保存到闪存</translation>
    </message>
    <message>
        <source>Saving to flash...</source>
        <translation>正在保存到闪存...</translation>
    </message>
    <message>
        <source>Saved to flash.</source>
        <translation>已保存到闪存。</translation>
    </message>
    <message numerus="yes">
        <source>%n word(s) did not reach the device, so its flash does not hold them.</source>
        <translation>
            <numerusform>有 %n 个字未送达设备，因此设备闪存中没有这些字。</numerusform>
        </translation>
    </message>
    <message>
        <source>SAVE failed: %1</source>
        <translation>SAVE 失败：%1</translation>
    </message>
    <message>
        <source>The program stays open.</source>
        <translation>程序保持打开。</translation>
    </message>
    <message>
        <source>The device stays open.</source>
        <translation>设备保持打开。</translation>
    </message>
    <message>
        <source>CLEAR failed: %1</source>
        <translation>CLEAR 失败：%1</translation>
    </message>
    <message>
        <source>CLEAR erases the configuration stored in the device&apos;s flash: from its next restart the device starts without it. Erase the flash?</source>
        <translation>CLEAR 会擦除设备闪存中保存的配置：设备下次重启后将不再带有该配置。要擦除闪存吗？</translation>
    </message>
    <message>
        <source>Erase flash</source>
        <translation>擦除闪存</translation>
    </message>
    <message numerus="yes">
        <source>DOWNLOAD changes %n of the 256 words on the device.</source>
        <translation>
            <numerusform>DOWNLOAD 将更改设备上 256 个字中的 %n 个。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more word(s) were never read from it and are overwritten too.</source>
        <translation>
            <numerusform>另有 %n 个字从未从设备读取过，也将被覆盖。</numerusform>
        </translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>The device did not take word %1: %2</source>
        <translation>设备未接受字 %1：%2</translation>
    </message>
    <message>
        <source>OPEN failed: %1</source>
        <translation>OPEN 失败：%1</translation>
    </message>
    <message numerus="yes">
        <source>%n word(s) not on device</source>
        <translation>
            <numerusform>%n 个字未送达设备</numerusform>
        </translation>
    </message>
    <message>
        <source>DOWNLOAD done; reading the words back to verify them...</source>
        <translation>DOWNLOAD 完成；正在读回各字以进行校验...</translation>
    </message>
    <message>
        <source>Reading the device&apos;s words back failed: %1</source>
        <translation>读回设备的字失败：%1</translation>
    </message>
    <message>
        <source>DOWNLOAD verified: the device holds the 256 words sent.</source>
        <translation>DOWNLOAD 已校验：设备中的 256 个字与发送的一致。</translation>
    </message>
    <message numerus="yes">
        <source>DOWNLOAD verify: the device holds %n word(s) other than those sent.</source>
        <translation>
            <numerusform>DOWNLOAD 校验：设备中有 %n 个字与发送的不同。</numerusform>
        </translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>已发送</translation>
    </message>
    <message>
        <source>Read back</source>
        <translation>读回</translation>
    </message>
    <message>
        <source>DOWNLOAD verify</source>
        <translation>DOWNLOAD 校验</translation>
    </message>
    <message>
        <source>Verified: the device holds the same 256 words as the host image.</source>
        <translation>已校验：设备与主机映像的 256 个字完全相同。</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Host image</source>
        <translation>主机映像</translation>
    </message>
    <message>
        <source>The chosen words were not stored: a transfer is running.</source>
        <translation>所选的字未保存：正在传输。</translation>
    </message>
    <message>
        <source>Open a device to compare with it.</source>
        <translation>请先打开设备再进行比较。</translation>
    </message>
    <message>
        <source>Reading the device&apos;s words...</source>
        <translation>正在读取设备的字...</translation>
    </message>
    <message>
        <source>Compare with program file</source>
        <translation>与程序文件比较</translation>
    </message>
    <message>
        <source>The host image and %1 hold the same 256 words.</source>
        <translation>主机映像与 %1 的 256 个字完全相同。</translation>
    </message>
    <message>
        <source>Compare device with program file</source>
        <translation>将设备与程序文件比较</translation>
    </message>
    <message>
        <source>The configuration holds edits that are in no device&apos;s flash. Quit and lose them? (To keep them, open the device and SAVE, save a preset, or write a program file.)</source>
        <translation>配置中有未存入任何设备闪存的修改。退出并放弃这些修改吗？（如需保留：打开设备并 SAVE，保存预设，或生成程序文件。）</translation>
    </message>
    <message>
        <source>Quit without saving</source>
        <translation>不保存并退出</translation>
    </message>
    <message>
        <source>Program file written: %1</source>
        <translation>已写入程序文件：%1</translation>
    </message>
    <message>
        <source>生成源文件：选择用户程序文件；配置写入它旁边的新文件 &lt;文件名&gt;_new.bin，所选文件不变</source>
        <translation>生成源文件：选择用户程序文件；配置写入它旁边的新文件 &lt;文件名&gt;_new.bin，所选文件不变</translation>
    </message>
    <message>
        <source>Waiting for DOWNLOAD to end; please wait.</source>
        <translation>正在等待 DOWNLOAD 结束，请稍候。</translation>
    </message>
    <message>
        <source>DOWNLOAD is writing the configuration to the device (%1 of 256 words so far). Stopping it leaves the device&apos;s RAM with the new words before the word it stops at and its earlier words from there on; its flash is unchanged either way.</source>
        <translation>DOWNLOAD 正在把配置写入设备（已写 %1 个字，共 256 个）。若停止，设备 RAM 中停止处之前为新字，从停止处起仍为原来的字；无论如何闪存都不变。</translation>
    </message>
    <message>
        <source>Wait for DOWNLOAD</source>
        <translation>等待 DOWNLOAD</translation>
    </message>
    <message>
        <source>Stop DOWNLOAD</source>
        <translation>停止 DOWNLOAD</translation>
    </message>
    <message>
        <source>Stopping DOWNLOAD...</source>
        <translation>正在停止 DOWNLOAD...</translation>
    </message>
    <message>
        <source>DOWNLOAD stopped before its first word: the device holds its earlier configuration, unchanged.</source>
        <translation>DOWNLOAD 在写第一个字之前停止：设备保持原来的配置，没有改变。</translation>
    </message>
    <message>
        <source>DOWNLOAD stopped at word %1 of 256: the device&apos;s RAM holds the new configuration in words 0 to %2 and its earlier one from word %1 on; its flash is unchanged.</source>
        <translation>DOWNLOAD 在第 %1 个字（共 256 个）处停止：设备 RAM 中第 0 至 %2 个字为新配置，从第 %1 个字起仍为原来的配置；闪存不变。</translation>
    </message>
</context>
</TS>
