<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About velmo EQ Korvi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (built with %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration tool for the USB audio codec with a built-in DSP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licence: none chosen yet; the program is published without a licence file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Libraries:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qt %1 (LGPL-3.0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QCustomPlot %1 (GPL-3.0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hidapi %1 (BSD-3-Clause)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppMenus</name>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language changes at the next start of the program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About velmo EQ Korvi...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompareView</name>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take all from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 hold the same 256 words.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n word(s) differ between %1 and %2.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB 配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manufact(最大26个字符)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRODUCT(最大26个字符)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERIAL(最大26个字符)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置成功</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceLink</name>
    <message>
        <source>No device is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device did not take the request (unplugged?).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the reply failed (unplugged?).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No reply within %1 ms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device sent a report that is not a reply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device answered with status 0x%1 instead of 0x4F.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DrcModule</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noisegate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>噪声门</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THlow(低门限)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-100-&gt;-20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THhigh(高门限)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>noiseT(检测时间)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GateVol(增益)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-60-&gt;0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AT(跟踪时间)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RT(释放时间)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>限幅</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SOFT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-40-&gt;-0.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动增益控制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>point(拐点)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-80 -&gt; 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ratio(比例)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 -&gt; 100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> gMax(最大增益)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 -&gt; 48</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hold(保持踪时间)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小信号扩张</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-80-&gt; 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1-&gt;99</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AT(进入时间)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RT(退出时间)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小信号压扩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>增益</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EqModule</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALL_EN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RESET</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PASS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>频率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>增益</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BYPASS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileMenu</name>
    <message>
        <source>Bin File(*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>生成源文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入源文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件有 %1 字节，超过程序文件的上限 %2 字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只读到 %1 字节，文件有 %2 字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只写入了 %1 字节，应为 %2 字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择用户程序文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取文件 &quot;%1&quot;：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入文件 &quot;%1&quot;：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择程序文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 只有 %2 字节，不足 %3 字节，没有完整的配置区；配置未改变。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenFailureText</name>
    <message>
        <source>Permission denied: this user may not open the device. Install the udev rule %1 (sudo cmake --install build, then sudo udevadm control --reload &amp;&amp; sudo udevadm trigger) and plug the device in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device is busy: another program has it open. Close that program and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device is gone: it was unplugged or reset. Plug it in, refresh the list and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device did not open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>REG</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address : 0x </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value:   0x </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrafficDecode</name>
    <message numerus="yes">
        <source>unknown report of %n byte(s): %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>W word %1 = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R word %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S (save to flash)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C (clear flash)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>register read %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>register write %1 = %2 (no reply)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>command 0x%1, address %2, value %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>short reply of %n byte(s): %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>unsolicited report: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>status %1 (failed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W %1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R %1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S → %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C → %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>register %1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reply to command 0x%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrafficDock</name>
    <message>
        <source>Traffic log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as text...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save traffic log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UndoRecorder</name>
    <message>
        <source>Load words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit word %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit words %1-%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VOLUME</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PGA(模拟音量)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DAC_L&amp;R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digital（数字音量）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DACL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DACR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mute</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WordMeaning</name>
    <message>
        <source>Version text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DATE text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIME text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIT text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB manufacturer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>other bits %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>peak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low-pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>high-pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>high shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undefined type %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADC EQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DAC EQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all-enable %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one DAC channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>two DAC channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>protocol %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>base list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list 6 dB lower</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>index %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>index %1 (outside the list)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>left %1, right %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, THlow %2, THhigh %3, GateVol %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>attack %1, release %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>detection time %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, soft knee %2, point %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 spare word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 band %2 Q/type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 band %2 gain/frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADC analog gain list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADC analog gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DAC analog gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADC digital gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DAC digital gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB identity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise gate times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise gate detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limiter times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, bytes %2-%3: %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XN7720</name>
    <message>
        <source>MainWindow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SYNC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DOWNLOAD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VOLUME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DRC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONFIG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>生成源文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入源文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置中的 CustomVID &quot;%1&quot; 无法识别，按厂商 %2 列出设备（0 为所有厂商）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SYNC cancelled at word %1 of 256; the image is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DOWNLOAD cancelled at word %1 of 256: the device now holds a mix of old and new words.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DOWNLOAD failed at word %1 of 256: the device now holds a mix of old and new words.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
