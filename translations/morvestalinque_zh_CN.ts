<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutBox</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Quendry Software Studio</source>
        <translation>Quendry 软件工作室</translation>
    </message>
    <message>
        <source>A lucky-draw presenter for parties, ceremonies and promotions.

Load photos or lines of text as candidates, define award levels, and run the draw on a projector. Winners are written to the draw database at once.</source>
        <translation>用于晚会、典礼和促销活动的抽奖展示程序。

载入照片或文字行作为候选，设置奖项等级，在投影上进行抽奖。中奖者立即写入抽奖数据库。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>AuditCommands</name>
    <message>
        <source>usage: morvestalinque audit [--verify | --json]</source>
        <translation>用法：morvestalinque audit [--verify | --json]</translation>
    </message>
    <message>
        <source>print the draw journal, one line per event; --verify recomputes its hash chain, checks the winners, voids, presets and pools against it (exit 1 at the first break) and prints the final hash; --json writes it as JSON Lines</source>
        <translation>输出抽奖日志，每个事件一行；--verify 重新计算其哈希链，据此核对中奖者、作废、预设和抽奖池（发现第一处断裂即以 1 退出），并输出最终哈希值；--json 以 JSON Lines 格式输出</translation>
    </message>
</context>
<context>
    <name>AuditSheet</name>
    <message>
        <source>Draw journal</source>
        <translation>抽奖日志</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>日期：</translation>
    </message>
    <message>
        <source>Audit sheet of the draw journal, printed %1</source>
        <translation>抽奖日志审计表，打印于 %1</translation>
    </message>
    <message>
        <source>preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>void</source>
        <translation>作废</translation>
    </message>
    <message>
        <source>void: %1</source>
        <translation>作废：%1</translation>
    </message>
    <message>
        <source>(no events)</source>
        <translation>（无记录）</translation>
    </message>
    <message>
        <source>Final hash of the chain:</source>
        <translation>链的最终哈希值：</translation>
    </message>
    <message>
        <source>Checked when printed: %1</source>
        <translation>打印时校验：%1</translation>
    </message>
    <message>
        <source>Organiser</source>
        <translation>组织者</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>签名</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Witness</source>
        <translation>见证人</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>奖项</translation>
    </message>
    <message>
        <source>Winners</source>
        <translation>中奖名单</translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>候选池</translation>
    </message>
    <message>
        <source>Pool digest</source>
        <translation>候选池摘要</translation>
    </message>
    <message>
        <source>Audit sheet</source>
        <translation>审计表</translation>
    </message>
    <message>
        <source>journal intact: %1 events</source>
        <translation>日志完整：共 %1 个事件</translation>
    </message>
    <message>
        <source>journal broken: %1</source>
        <translation>日志已损坏：%1</translation>
    </message>
    <message>
        <source>verify with %1</source>
        <translation>核验方法：%1</translation>
    </message>
    <message>
        <source>[preset]: the winner was set in advance. Grey, marked &quot;void&quot;: voided afterwards, with the reason.</source>
        <translation>[预设]：中奖者为事先设定。灰色并标注“作废”：事后作废，并注明原因。</translation>
    </message>
    <message>
        <source>rule: %1</source>
        <translation>规则：%1</translation>
    </message>
    <message>
        <source>Award levels</source>
        <translation>奖项等级</translation>
    </message>
    <message>
        <source>drawn among those present: %1 (digest %2), as the check-in log stood at its row %3</source>
        <translation>在到场的 %1 人中抽取（摘要 %2），以签到日志第 %3 行时的状态为准</translation>
    </message>
</context>
<context>
    <name>AuditSheetPreview</name>
    <message>
        <source>Audit sheet</source>
        <translation>审计表</translation>
    </message>
</context>
<context>
    <name>AwardLevelEditor</name>
    <message>
        <source>Please enter a name for the award level.</source>
        <translation>请输入奖项等级的名称。</translation>
    </message>
    <message>
        <source>The award level &quot;%1&quot; already exists. Please choose another name.</source>
        <translation>奖项等级“%1”已存在，请换一个名称。</translation>
    </message>
</context>
<context>
    <name>AwardLevels</name>
    <message>
        <source> Number of winners of the %1 is %2. </source>
        <translation> %1 的中奖人数为 %2。 </translation>
    </message>
    <message>
        <source>Only %1 place is left at %2. Draw %1?</source>
        <translation>%2 只剩 %1 个名额。只抽取 %1 人吗？</translation>
    </message>
    <message>
        <source>Only %1 places are left at %2. Draw %1?</source>
        <translation>%2 只剩 %1 个名额。只抽取 %1 人吗？</translation>
    </message>
    <message>
        <source>System error!</source>
        <translation>系统错误！</translation>
    </message>
    <message>
        <source>%1: The number of people who have won the prize has reached the maximum. Please revise the maximum number of people who have won the prize at the current level, or choose the next award level.</source>
        <translation>%1：中奖人数已达到上限。请修改当前奖项等级的中奖人数上限，或选择下一个奖项等级。</translation>
    </message>
    <message>
        <source>%1: The number of people who have won the prize is%2,The maximum number of winners set is%3The current number of people preparing for the lucky draw is%4Over the maximum number of winners, please amend the current number of lottery winners%5!</source>
        <translation>%1：已中奖人数为 %2，设定的中奖人数上限为 %3，本次准备抽取的人数为 %4，超过了中奖人数上限，请将本次抽取人数改为 %5！</translation>
    </message>
</context>
<context>
    <name>AwardLevelsTab</name>
    <message>
        <source>Award Level Settings</source>
        <translation>奖项设置</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Quota</source>
        <translation>名额</translation>
    </message>
    <message>
        <source>Maximum number of lucky draw (if 0 means no limit)</source>
        <translation>最多抽取人数（0 表示不限）</translation>
    </message>
    <message>
        <source>Here, you can customize the award level by using the toolbar above. The plus sign means increase, the minus sign means deletion, the check sign means save, and the cross sign means cancel modification.</source>
        <translation>可以用上方的工具栏自定义奖项等级：加号表示增加，减号表示删除，对勾表示保存，叉号表示取消修改。</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>增加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Delete the award level &quot;%1&quot;?</source>
        <translation>删除奖项等级“%1”？</translation>
    </message>
    <message>
        <source>Prize</source>
        <translation>奖品</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Prize and rules...</source>
        <translation>奖品与规则...</translation>
    </message>
    <message>
        <source>The prize the stage shows for the level, and who may win it</source>
        <translation>舞台为此奖项展示的奖品，以及谁可以中奖</translation>
    </message>
</context>
<context>
    <name>BrowserPairingPanel</name>
    <message>
        <source>Or use any phone&apos;s browser: scan this code (same network).</source>
        <translation>或用任意手机的浏览器扫描此二维码（需在同一网络）。</translation>
    </message>
    <message>
        <source>The browser remote is off. Switch it on on the phone tab of Options, then open the stage again.</source>
        <translation>浏览器遥控已关闭。请在选项的手机页中开启，然后重新打开抽奖窗口。</translation>
    </message>
    <message>
        <source>New key</source>
        <translation>新密钥</translation>
    </message>
    <message>
        <source>Disconnects every paired browser: each must scan the new code.</source>
        <translation>断开所有已配对的浏览器：每个浏览器都须重新扫描新二维码。</translation>
    </message>
    <message>
        <source>This machine has no network address.</source>
        <translation>本机没有网络地址。</translation>
    </message>
    <message>
        <source>Anyone who sees this code can control the draw</source>
        <translation>任何看到此二维码的人都能操作抽奖</translation>
    </message>
    <message>
        <source>Show code</source>
        <translation>显示二维码</translation>
    </message>
    <message>
        <source>Make a new key? Every browser paired now is disconnected and must scan the new code.</source>
        <translation>生成新密钥？当前已配对的所有浏览器都会断开连接，必须重新扫描新的二维码。</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Happy holidays</source>
        <translation>节日快乐</translation>
    </message>
    <message>
        <source>Happy New Year</source>
        <translation>新年快乐</translation>
    </message>
    <message>
        <source>Spring Festival</source>
        <translation>春节</translation>
    </message>
    <message>
        <source>Chinese New Year</source>
        <translation>农历新年</translation>
    </message>
    <message>
        <source>Valentine&apos;s Day</source>
        <translation>情人节</translation>
    </message>
    <message>
        <source>Clover</source>
        <translation>四叶草</translation>
    </message>
    <message>
        <source>Women&apos;s Day</source>
        <translation>妇女节</translation>
    </message>
    <message>
        <source>Labor Day</source>
        <translation>劳动节</translation>
    </message>
    <message>
        <source>Youth Day</source>
        <translation>青年节</translation>
    </message>
    <message>
        <source>Children&apos;s Day</source>
        <translation>儿童节</translation>
    </message>
    <message>
        <source>MerryChristmas</source>
        <translation>圣诞快乐</translation>
    </message>
    <message>
        <source>Army Day</source>
        <translation>建军节</translation>
    </message>
    <message>
        <source>Seniors&apos; Day</source>
        <translation>重阳节</translation>
    </message>
    <message>
        <source>National Day</source>
        <translation>国庆节</translation>
    </message>
    <message>
        <source>Programmer&apos;s Day</source>
        <translation>程序员节</translation>
    </message>
    <message>
        <source>Thanksgiving</source>
        <translation>感恩节</translation>
    </message>
    <message>
        <source>Christmas</source>
        <translation>圣诞节</translation>
    </message>
    <message>
        <source>Wedding</source>
        <translation>婚礼</translation>
    </message>
    <message>
        <source>Happy birthday</source>
        <translation>生日快乐</translation>
    </message>
    <message>
        <source>Reception dinner</source>
        <translation>招待晚宴</translation>
    </message>
    <message>
        <source>Kung Hei Fat Choy</source>
        <translation>恭喜发财</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>星光</translation>
    </message>
    <message>
        <source>Golden</source>
        <translation>金色</translation>
    </message>
    <message>
        <source>Fortune</source>
        <translation>财运</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>Nature</source>
        <translation>自然</translation>
    </message>
    <message>
        <source>Rat Year</source>
        <translation>鼠年</translation>
    </message>
    <message>
        <source>OX Year</source>
        <translation>牛年</translation>
    </message>
    <message>
        <source>Tiger Year</source>
        <translation>虎年</translation>
    </message>
    <message>
        <source>Rabbit year</source>
        <translation>兔年</translation>
    </message>
    <message>
        <source>Dragon Year</source>
        <translation>龙年</translation>
    </message>
    <message>
        <source>Snake Year</source>
        <translation>蛇年</translation>
    </message>
    <message>
        <source>Horse Year</source>
        <translation>马年</translation>
    </message>
    <message>
        <source>Sheep Year</source>
        <translation>羊年</translation>
    </message>
    <message>
        <source>Monkey Year</source>
        <translation>猴年</translation>
    </message>
    <message>
        <source>Rooster Year</source>
        <translation>鸡年</translation>
    </message>
    <message>
        <source>Dog Year</source>
        <translation>狗年</translation>
    </message>
    <message>
        <source>Pig Year</source>
        <translation>猪年</translation>
    </message>
    <message>
        <source>Drum 1</source>
        <translation>鼓声1</translation>
    </message>
    <message>
        <source>Drum 2</source>
        <translation>鼓声2</translation>
    </message>
    <message>
        <source>Drum 3</source>
        <translation>鼓声3</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>滚动</translation>
    </message>
    <message>
        <source>Music 1</source>
        <translation>音乐1</translation>
    </message>
    <message>
        <source>Music 2</source>
        <translation>音乐2</translation>
    </message>
    <message>
        <source>Sound 1</source>
        <translation>音效1</translation>
    </message>
    <message>
        <source>Sound 2</source>
        <translation>音效2</translation>
    </message>
    <message>
        <source>Sound 3</source>
        <translation>音效3</translation>
    </message>
    <message>
        <source>Sound 4</source>
        <translation>音效4</translation>
    </message>
    <message>
        <source>Sound 5</source>
        <translation>音效5</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>揭晓</translation>
    </message>
    <message>
        <source>Music2</source>
        <translation>音乐2</translation>
    </message>
    <message>
        <source>Music3</source>
        <translation>音乐3</translation>
    </message>
    <message>
        <source>Applause</source>
        <translation>掌声</translation>
    </message>
    <message>
        <source>Gongs</source>
        <translation>锣声</translation>
    </message>
    <message>
        <source>Drum</source>
        <translation>鼓声</translation>
    </message>
    <message>
        <source>NBA</source>
        <translation>NBA</translation>
    </message>
    <message>
        <source>Paris Lovers</source>
        <translation>巴黎恋人</translation>
    </message>
    <message>
        <source>F1 equation</source>
        <translation>F1 方程式</translation>
    </message>
    <message>
        <source>Konami</source>
        <translation>Konami</translation>
    </message>
    <message>
        <source>Explosion</source>
        <translation>爆炸</translation>
    </message>
    <message>
        <source>Apache</source>
        <translation>阿帕奇</translation>
    </message>
    <message>
        <source>Life Cup</source>
        <translation>生命之杯</translation>
    </message>
    <message>
        <source>Violin</source>
        <translation>小提琴</translation>
    </message>
    <message>
        <source>Sweet</source>
        <translation>甜蜜</translation>
    </message>
    <message>
        <source>Butterflies</source>
        <translation>蝴蝶</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>火焰</translation>
    </message>
    <message>
        <source>Bugle call</source>
        <translation>军号声</translation>
    </message>
    <message>
        <source>Bugle</source>
        <translation>军号</translation>
    </message>
    <message>
        <source>Gongs and drums</source>
        <translation>锣鼓</translation>
    </message>
    <message>
        <source>Congratulations</source>
        <translation>恭喜</translation>
    </message>
    <message>
        <source>Happy Girl</source>
        <translation>快乐女孩</translation>
    </message>
    <message>
        <source>DJ</source>
        <translation>DJ</translation>
    </message>
</context>
<context>
    <name>CheckinAnswers</name>
    <message>
        <source>A browser at %1 offered a wrong key for the check-in page.</source>
        <translation>%1 处的浏览器向签到页面提交了错误的密钥。</translation>
    </message>
    <message>
        <source>%1 unknown ids or wrong keys from %2 within a minute: its check-ins wait until the minute is over.</source>
        <translation>%2 在一分钟内提交了 %1 个不存在的工号或错误密钥：它的签到须等这一分钟过去。</translation>
    </message>
    <message>
        <source>A check-in could not be recorded: %1</source>
        <translation>一次签到未能记录：%1</translation>
    </message>
</context>
<context>
    <name>CheckinCommands</name>
    <message>
        <source>usage: morvestalinque checkin-url</source>
        <translation>用法：morvestalinque checkin-url</translation>
    </message>
    <message>
        <source>this machine has no network address a phone could reach</source>
        <translation>本机没有手机可以访问的网络地址</translation>
    </message>
    <message>
        <source>note: the browser pages are switched off on the phone tab</source>
        <translation>注意：浏览器页面已在手机选项卡上关闭</translation>
    </message>
    <message>
        <source>%1: no candidate has this employee id or name</source>
        <translation>%1：没有候选者使用此工号或姓名</translation>
    </message>
    <message>
        <source>%1: several candidates have this name; give the employee id</source>
        <translation>%1：有多位候选者同名，请给出工号</translation>
    </message>
    <message>
        <source>checked out</source>
        <translation>已签退</translation>
    </message>
    <message>
        <source>was not present</source>
        <translation>本未到场</translation>
    </message>
    <message>
        <source>checked in</source>
        <translation>已签到</translation>
    </message>
    <message>
        <source>already present</source>
        <translation>已在场</translation>
    </message>
    <message>
        <source>usage: checkin [--out] [--mode text|photo] ID-OR-NAME...</source>
        <translation>用法：checkin [--out] [--mode text|photo] 工号或姓名...</translation>
    </message>
    <message>
        <source>print the address guests&apos; phones open to check in at the door, one per network address of this machine (the check-in key included; it cannot control the stage)</source>
        <translation>打印来宾手机在门口签到时打开的地址，本机每个网络地址一个（含签到密钥；它不能控制抽奖）</translation>
    </message>
    <message>
        <source>check candidates in by employee id (or name, where it is unique), or out with --out; prints each one&apos;s id, name and what happened</source>
        <translation>按工号（或唯一的姓名）为候选者签到，加 --out 则签退；打印每人的工号、姓名和结果</translation>
    </message>
</context>
<context>
    <name>CheckinDesk</name>
    <message>
        <source>Check-in cannot record arrivals: %1</source>
        <translation>签到无法记录到场：%1</translation>
    </message>
</context>
<context>
    <name>CheckinPageTexts</name>
    <message>
        <source>Check-in</source>
        <translation>签到</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>欢迎</translation>
    </message>
    <message>
        <source>Employee id or name</source>
        <translation>工号或姓名</translation>
    </message>
    <message>
        <source>Check in</source>
        <translation>签到</translation>
    </message>
    <message>
        <source>Checking in…</source>
        <translation>正在签到…</translation>
    </message>
    <message>
        <source>You are checked in</source>
        <translation>您已签到</translation>
    </message>
    <message>
        <source>Check in someone else</source>
        <translation>为其他人签到</translation>
    </message>
    <message>
        <source>Please type your employee id or your name.</source>
        <translation>请输入您的工号或姓名。</translation>
    </message>
    <message>
        <source>Not found. Check the id and try again, or ask at the desk.</source>
        <translation>未找到。请核对工号后重试，或到签到台询问。</translation>
    </message>
    <message>
        <source>Several people have this name. Please type your employee id.</source>
        <translation>有多人同名，请输入您的工号。</translation>
    </message>
    <message>
        <source>Too many tries. Please wait a minute, then try again.</source>
        <translation>尝试次数过多，请稍候一分钟再试。</translation>
    </message>
    <message>
        <source>Please scan the QR code at the entrance again.</source>
        <translation>请重新扫描入口处的二维码。</translation>
    </message>
    <message>
        <source>Your check-in could not be recorded. Please ask at the desk.</source>
        <translation>签到未能记录，请到签到台询问。</translation>
    </message>
    <message>
        <source>This phone has already checked in %1.</source>
        <translation>这部手机已为%1签到。</translation>
    </message>
    <message>
        <source>That did not work. Please try again, or ask at the desk.</source>
        <translation>未能完成，请重试，或到签到台询问。</translation>
    </message>
    <message>
        <source>No answer. Check this phone&apos;s connection and try again.</source>
        <translation>没有响应。请检查手机网络后重试。</translation>
    </message>
</context>
<context>
    <name>CheckinPoster</name>
    <message>
        <source>the address is too long for a QR code</source>
        <translation>地址过长，无法生成二维码</translation>
    </message>
    <message>
        <source>The poster cannot be written to %1: %2</source>
        <translation>无法将海报写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>CheckinRosterModel</name>
    <message>
        <source>Employee ID</source>
        <translation>工号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Present since</source>
        <translation>到场时间</translation>
    </message>
    <message>
        <source>Present: %1 of %2</source>
        <translation>已到场：%1 / %2</translation>
    </message>
    <message>
        <source>page</source>
        <translation>网页</translation>
    </message>
    <message>
        <source>operator</source>
        <translation>操作员</translation>
    </message>
    <message>
        <source>command line</source>
        <translation>命令行</translation>
    </message>
</context>
<context>
    <name>CheckinWindow</name>
    <message>
        <source>Check-in</source>
        <translation>签到</translation>
    </message>
    <message>
        <source>Search by employee ID or name</source>
        <translation>按工号或姓名搜索</translation>
    </message>
    <message>
        <source>Check in</source>
        <translation>签到</translation>
    </message>
    <message>
        <source>Check out</source>
        <translation>签退</translation>
    </message>
    <message>
        <source>Undo check-in</source>
        <translation>撤销签到</translation>
    </message>
    <message>
        <source>Takes back a mistaken arrival: the person is absent again, and the phone that checked them in may check in someone else.</source>
        <translation>撤销误签的到场：此人重新记为未到场，为其签到的手机可以再为他人签到。</translation>
    </message>
    <message>
        <source>Check-in page</source>
        <translation>签到页面</translation>
    </message>
    <message>
        <source>New key</source>
        <translation>新密钥</translation>
    </message>
    <message>
        <source>The codes shown or printed so far stop working.</source>
        <translation>此前显示或打印的二维码将失效。</translation>
    </message>
    <message>
        <source>Print poster…</source>
        <translation>打印海报…</translation>
    </message>
    <message>
        <source>One guest per phone</source>
        <translation>每部手机一位来宾</translation>
    </message>
    <message>
        <source>Switch off for a helper who checks guests in at the door on one phone.</source>
        <translation>若由门口的工作人员用一部手机为来宾签到，请关闭此项。</translation>
    </message>
    <message>
        <source>Latest arrivals</source>
        <translation>最近到场</translation>
    </message>
    <message>
        <source>The check-in page is off: it needs the browser remote. Switch it on on the phone tab of Options, then open the stage again.</source>
        <translation>签到页面未开启：它需要浏览器遥控。请在“选项”的手机选项卡中开启，然后重新打开抽奖窗口。</translation>
    </message>
    <message>
        <source>This machine has no network address.</source>
        <translation>本机没有网络地址。</translation>
    </message>
    <message>
        <source>Make a new key for the check-in page? The codes shown or printed so far stop working.</source>
        <translation>为签到页面生成新密钥？此前显示或打印的二维码将失效。</translation>
    </message>
    <message>
        <source>check-in poster.pdf</source>
        <translation>签到海报.pdf</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ColumnMapping</name>
    <message>
        <source>&quot;%1&quot; is not of the form role=column, as in name=B.</source>
        <translation>“%1”不是“角色=列”的写法，例如 name=B。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a column role: use name, id, group, phone or photo.</source>
        <translation>“%1”不是列的角色：请用 name、id、group、phone 或 photo。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a column letter (A, B, … AA).</source>
        <translation>“%1”不是列字母（A、B……AA）。</translation>
    </message>
    <message>
        <source>The role %1 is given twice.</source>
        <translation>角色 %1 指定了两次。</translation>
    </message>
    <message>
        <source>Column %1 is given two roles.</source>
        <translation>列 %1 指定了两个角色。</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Employee id</source>
        <translation>工号</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>部门</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>手机</translation>
    </message>
    <message>
        <source>Photo file</source>
        <translation>照片文件</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown command: %1</source>
        <translation>未知命令：%1</translation>
    </message>
    <message>
        <source>usage: morvestalinque %1 %2</source>
        <translation>用法：morvestalinque %1 %2</translation>
    </message>
    <message>
        <source>usage: morvestalinque               start the program
       morvestalinque COMMAND ...   prepare or read out the draw without a window
       morvestalinque --help        show this text
       morvestalinque --version     show the version

commands:
</source>
        <translation>用法：morvestalinque               启动程序
      morvestalinque 命令 ...      不打开窗口，准备或读出抽奖数据
      morvestalinque --help        显示本说明
      morvestalinque --version     显示版本

命令：
</translation>
    </message>
    <message>
        <source>Every command acts on the draw database beside the program.</source>
        <translation>每个命令都作用于程序旁边的抽奖数据库。</translation>
    </message>
</context>
<context>
    <name>Congratulation</name>
    <message>
        <source>%1 winners</source>
        <translation>%1 名中奖者</translation>
    </message>
    <message>
        <source>%1 — %2 winners</source>
        <translation>%1 — %2 名中奖者</translation>
    </message>
</context>
<context>
    <name>ConnectDialog</name>
    <message>
        <source>No Morvestalinque Android Version?</source>
        <translation>还没有 Morvestalinque 安卓版？</translation>
    </message>
    <message>
        <source>Connect to an Android phone</source>
        <translation>连接安卓手机</translation>
    </message>
    <message>
        <source>Please Use the Morvestalinque android version on your mobile phone to scan the QRcode below.</source>
        <translation>请在手机上用 Morvestalinque 安卓版扫描下方二维码。</translation>
    </message>
    <message>
        <source>Then you must set up to allow the software through the firewall or turn off the firewall.Click the button below or go to the Control Panel to set up a firewall please.</source>
        <translation>然后须设置防火墙允许本软件通过，或关闭防火墙。请点击下方按钮，或到系统设置中设置防火墙。</translation>
    </message>
    <message>
        <source>Phone app</source>
        <translation>手机应用</translation>
    </message>
</context>
<context>
    <name>ConsoleModel</name>
    <message>
        <source>Phone app: off</source>
        <translation>手机应用：已关闭</translation>
    </message>
    <message>
        <source>Phone app: not seen yet</source>
        <translation>手机应用：尚未连接</translation>
    </message>
    <message>
        <source>Phone app: %1 at %2</source>
        <translation>手机应用：%1，%2</translation>
    </message>
    <message>
        <source>Browser pages: off</source>
        <translation>浏览器遥控：已关闭</translation>
    </message>
    <message>
        <source>Browser pages: %1 connected</source>
        <translation>浏览器遥控：已连接 %1 个页面</translation>
    </message>
    <message>
        <source>void</source>
        <translation>作废</translation>
    </message>
    <message>
        <source>Phone app: switched off</source>
        <translation>手机应用：已停用</translation>
    </message>
    <message>
        <source>Only browsers are in use. The phone app needs no key: anyone on the network can run the draw through it. Switch it off under Options, &quot;Draw with your mobile phone&quot;.</source>
        <translation>目前只在使用浏览器遥控。手机应用无需密钥：网络上的任何人都能通过它操作抽奖。请在选项的“用手机抽奖”中将其关闭。</translation>
    </message>
    <message>
        <source>Present: %1</source>
        <translation>已到场：%1</translation>
    </message>
    <message>
        <source>Latest: %1 at %2</source>
        <translation>最近到场：%1，%2</translation>
    </message>
</context>
<context>
    <name>DelimitedText</name>
    <message>
        <source>%1 is empty: there is nothing to import.</source>
        <translation>%1 是空文件，没有可导入的内容。</translation>
    </message>
    <message>
        <source>%1 is a spreadsheet or another office file, not CSV or text.</source>
        <translation>%1 是电子表格或其他办公文件，不是 CSV 或文本文件。</translation>
    </message>
    <message>
        <source>%1 is a formatted document (a web page, XML or rich text), not CSV or text.</source>
        <translation>%1 是带格式的文档（网页、XML 或 RTF），不是 CSV 或文本文件。</translation>
    </message>
    <message>
        <source>%1 is not a text file: it holds binary data.</source>
        <translation>%1 不是文本文件：其中含有二进制数据。</translation>
    </message>
    <message>
        <source>The encoding %1 is unknown.</source>
        <translation>未知的编码：%1。</translation>
    </message>
    <message>
        <source>%1 is neither UTF-8 nor GB18030 text. Choose the encoding it was saved in.</source>
        <translation>%1 既不是 UTF-8 文本，也不是 GB18030 文本。请选择该文件保存时所用的编码。</translation>
    </message>
    <message>
        <source>%1 cannot be read as %2: some of its bytes are not valid in it. Choose the encoding it was saved in.</source>
        <translation>无法按 %2 读取 %1：其中有些字节不属于该编码。请选择该文件保存时所用的编码。</translation>
    </message>
</context>
<context>
    <name>DownloadWindow</name>
    <message>
        <source>Get Android Version</source>
        <translation>获取安卓版</translation>
    </message>
    <message>
        <source>Scan the QRcode below with your android mobile phone&apos;s browser to download apk file of Morvestalinque android version.Then install this apk file on your phone.</source>
        <translation>用安卓手机的浏览器扫描下方二维码，下载 Morvestalinque 安卓版的 apk 文件，然后在手机上安装。</translation>
    </message>
    <message>
        <source>or click below to download apk then install it on your mobile phone.</source>
        <translation>或点击下方下载 apk，然后安装到手机上。</translation>
    </message>
</context>
<context>
    <name>DrawCommands</name>
    <message>
        <source>usage: morvestalinque draw %1</source>
        <translation>用法：morvestalinque draw %1</translation>
    </message>
    <message>
        <source>--level NAME is needed, and nothing else</source>
        <translation>需要 --level NAME，且不接受其他参数</translation>
    </message>
    <message>
        <source>unknown mode %1: use text or photo</source>
        <translation>未知模式 %1：请用 text 或 photo</translation>
    </message>
    <message>
        <source>--count wants a number from 1 to %1</source>
        <translation>--count 需要 1 到 %1 之间的数字</translation>
    </message>
    <message>
        <source>There is no award level &quot;%1&quot;.</source>
        <translation>没有奖项等级“%1”。</translation>
    </message>
    <message>
        <source>Only %1 of %2 places are left at %3: drawing %1.</source>
        <translation>%3 只剩 %1 个名额（要求 %2 个）：只抽取 %1 人。</translation>
    </message>
    <message>
        <source>Nothing was drawn.</source>
        <translation>没有抽出任何人。</translation>
    </message>
    <message>
        <source>draw N winners (1 by default) of the award level as the stage does, with its quota, rules and presets, in the configured mode by default; prints the winners one per line: entry id, name or text, employee id, group (tab-separated)</source>
        <translation>像舞台一样为该奖项等级抽出 N 位中奖者（默认 1 位），遵守其名额、规则和预设，默认为设置中的模式；输出中奖者，每行一位：条目编号、姓名或文字、工号、部门（以制表符分隔）</translation>
    </message>
</context>
<context>
    <name>DrawController</name>
    <message>
        <source>Press Enter Key to Start Drawing</source>
        <translation>按回车键开始抽奖</translation>
    </message>
    <message>
        <source>System error!</source>
        <translation>系统错误！</translation>
    </message>
    <message>
        <source>No text were found and the lucky draw could not be continued!</source>
        <translation>没有找到抽奖文字，无法继续抽奖！</translation>
    </message>
    <message>
        <source>No pictures were found and the lucky draw could not be continued!</source>
        <translation>没有找到抽奖照片，无法继续抽奖！</translation>
    </message>
    <message>
        <source>After selecting the award grade, press the space bar to start the lucky draw.</source>
        <translation>选择奖项后，按空格键开始抽奖。</translation>
    </message>
    <message>
        <source>After selecting the award level, press the space bar to start the lucky draw.</source>
        <translation>选择奖项后，按空格键开始抽奖。</translation>
    </message>
    <message>
        <source>Please press the space bar to set the winner.</source>
        <translation>请按空格键定格中奖者。</translation>
    </message>
    <message>
        <source>Failed to write the winning message. Please draw again!</source>
        <translation>写入中奖信息失败，请重新抽奖！</translation>
    </message>
    <message>
        <source>Press Enter to start the next draw</source>
        <translation>按回车键开始下一轮抽奖</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>开始(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Draw</source>
        <translation>抽奖(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Clear Screen</source>
        <translation>清屏(&amp;C)</translation>
    </message>
    <message>
        <source>Press the space bar to set the winner</source>
        <translation>请按空格键定格中奖者</translation>
    </message>
    <message>
        <source>Eligible now: %1 of %2</source>
        <translation>当前可中奖：%1 / %2 人</translation>
    </message>
    <message>
        <source>Only %1 candidate may win %2 under its rules. Draw %1?</source>
        <translation>按规则只有 %1 人可获得%2。抽取 %1 人？</translation>
    </message>
    <message>
        <source>Only %1 candidates may win %2 under its rules. Draw %1?</source>
        <translation>按规则只有 %1 人可获得%2。抽取 %1 人？</translation>
    </message>
    <message>
        <source>Nobody has checked in yet: this level draws only people who are present.</source>
        <translation>还没有人签到：该奖项只抽取到场的人。</translation>
    </message>
    <message>
        <source>No candidate may win %1 under its rules.</source>
        <translation>按规则没有人可以获得%1。</translation>
    </message>
</context>
<context>
    <name>DrawJournal</name>
    <message>
        <source>journal started</source>
        <translation>日志开始</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>generate</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>preset added</source>
        <translation>添加预设</translation>
    </message>
    <message>
        <source>preset removed</source>
        <translation>删除预设</translation>
    </message>
    <message>
        <source>void</source>
        <translation>作废</translation>
    </message>
    <message>
        <source>void, back to the pool</source>
        <translation>作废，退回候选池</translation>
    </message>
    <message>
        <source>void undone</source>
        <translation>撤销作废</translation>
    </message>
    <message>
        <source>void undone, out of the pool</source>
        <translation>撤销作废，移出候选池</translation>
    </message>
    <message>
        <source>photo</source>
        <translation>照片</translation>
    </message>
    <message>
        <source>text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>draw</source>
        <translation>抽奖</translation>
    </message>
    <message>
        <source>preset changed</source>
        <translation>修改预设</translation>
    </message>
    <message>
        <source>entry added</source>
        <translation>添加条目</translation>
    </message>
    <message>
        <source>entry renamed</source>
        <translation>修改条目名称</translation>
    </message>
    <message>
        <source>entry deleted</source>
        <translation>删除条目</translation>
    </message>
    <message>
        <source>append-only guard restored</source>
        <translation>恢复只追加保护</translation>
    </message>
    <message>
        <source>award level changed</source>
        <translation>奖项已更改</translation>
    </message>
</context>
<context>
    <name>DrawStore</name>
    <message>
        <source>The database is not open.</source>
        <translation>数据库未打开。</translation>
    </message>
    <message>
        <source>Not run: an earlier statement of the same step failed (%1), and the step was undone.</source>
        <translation>未执行：同一步骤中较早的语句失败（%1），该步骤已撤销。</translation>
    </message>
    <message>
        <source>Unknown database error</source>
        <translation>未知的数据库错误</translation>
    </message>
</context>
<context>
    <name>EmptyQuestion</name>
    <message>
        <source>Are you sure you want to empty the lottery photos?</source>
        <translation>确定要清空抽奖照片吗？</translation>
    </message>
    <message>
        <source>Are you sure you want to empty the lottery texts?</source>
        <translation>确定要清空抽奖文字吗？</translation>
    </message>
    <message>
        <source>Entries to delete: %1, winners among them: %2.</source>
        <translation>将删除 %1 条，其中中奖者 %2 条。</translation>
    </message>
</context>
<context>
    <name>EntryEdits</name>
    <message>
        <source>&quot;%1&quot; has won %2: a recorded winner cannot be renamed or deleted. To take the prize back, void the winner in the winners list.</source>
        <translation>“%1”已获得%2：已记录的中奖者不能改名或删除。如需收回奖项，请在中奖名单中作废该中奖者。</translation>
    </message>
</context>
<context>
    <name>EntryGridWriter</name>
    <message>
        <source>Only an entry&apos;s text or name can be changed here; a draw gives it its award level.</source>
        <translation>这里只能修改条目的文字或姓名；奖项等级由抽奖决定。</translation>
    </message>
    <message>
        <source>Photos are added by importing them.</source>
        <translation>照片需通过导入添加。</translation>
    </message>
</context>
<context>
    <name>ExportCommands</name>
    <message>
        <source>--template and --sheet are for the photo report; the text winners are written as a SYLK spreadsheet</source>
        <translation>--template 和 --sheet 只用于照片报表；文字中奖者写成 SYLK 电子表格</translation>
    </message>
    <message>
        <source>Exported %1 text winners to %2</source>
        <translation>已将 %1 名文字中奖者导出到 %2</translation>
    </message>
    <message>
        <source>usage: morvestalinque export-winners FILE [--mode photo|text] [--template T] [--sheet NAME] [--voided]</source>
        <translation>用法：morvestalinque export-winners FILE [--mode photo|text] [--template T] [--sheet NAME] [--voided]</translation>
    </message>
    <message>
        <source>Exported %1 photo winners to %2</source>
        <translation>已将 %1 名照片中奖者导出到 %2</translation>
    </message>
    <message>
        <source>write the winners to FILE, replacing it (the configured mode by default): photo winners as the report from the template T (md.xls) and its sheet NAME, text winners as a SYLK spreadsheet, with their employee ids and groups when a staff list gave them; --voided adds the voided winners</source>
        <translation>把中奖者写入 FILE 并替换它（默认为配置中的模式）：照片中奖者按模板 T（md.xls）及其工作表 NAME 生成报表，文字中奖者写成 SYLK 电子表格，员工名单带有工号和部门时一并写出；--voided 会加上已作废的中奖者</translation>
    </message>
</context>
<context>
    <name>Firewall</name>
    <message>
        <source>The firewall command ended with exit code %1.</source>
        <translation>防火墙命令结束，退出码为 %1。</translation>
    </message>
    <message>
        <source>Firewall Setting</source>
        <translation>防火墙设置</translation>
    </message>
    <message>
        <source>The UDP port number must between 49152-65535! Please input the port number again!</source>
        <translation>UDP 端口号必须在 49152-65535 之间！请重新输入端口号！</translation>
    </message>
    <message>
        <source>Udp Port Error</source>
        <translation>UDP 端口错误</translation>
    </message>
    <message>
        <source>No firewall is active on this computer (neither ufw nor firewalld is running), so nothing needs to be done.</source>
        <translation>本机没有启用防火墙（ufw 和 firewalld 都未运行），无需设置。</translation>
    </message>
    <message>
        <source>The firewall cannot be changed: pkexec, which asks for the administrator&apos;s permission, is not installed.</source>
        <translation>无法修改防火墙：未安装用于请求管理员权限的 pkexec。</translation>
    </message>
    <message>
        <source>A firewall has been set up to allow through! For some reasons, this setting may not work, in this case you need to set up the firewall yourself, the simple way is to turn off the firewall.</source>
        <translation>已设置防火墙允许通过！由于某些原因此设置可能无效，这时需要自行设置防火墙，最简单的办法是关闭防火墙。</translation>
    </message>
</context>
<context>
    <name>FirewallButton</name>
    <message>
        <source>Firewall settings to allow</source>
        <translation>设置防火墙允许通过</translation>
    </message>
</context>
<context>
    <name>FontColorDialog</name>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>颜色：</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
</context>
<context>
    <name>FontTab</name>
    <message>
        <source>Lucky Draw</source>
        <translation>抽奖</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
</context>
<context>
    <name>GeneralTab</name>
    <message>
        <source>Lucky Draw Mode</source>
        <translation>抽奖模式</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>照片</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>皮肤</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Subtitle 1</source>
        <translation>副标题1</translation>
    </message>
    <message>
        <source>Subtitle 2</source>
        <translation>副标题2</translation>
    </message>
    <message>
        <source>Tip: Hold down the left mouse button in the main window of the lottery and drag to adjust the position; right mouse button can pop up the font and other settings menu;</source>
        <translation>提示：在抽奖主窗口中按住鼠标左键拖动可调整位置；点击鼠标右键可弹出字体等设置菜单；</translation>
    </message>
    <message>
        <source>Draw Background Pictures</source>
        <translation>抽奖背景图片</translation>
    </message>
    <message>
        <source>Background sounds in the lucky draw</source>
        <translation>抽奖时的背景音乐</translation>
    </message>
    <message>
        <source>Background sound when the lucky draw results appear</source>
        <translation>抽奖结果出现时的背景音乐</translation>
    </message>
    <message>
        <source>Select Background Image</source>
        <translation>选择背景图片</translation>
    </message>
    <message>
        <source>Select Background Sound</source>
        <translation>选择背景音乐</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Custom Background Pictures</source>
        <translation>自定义背景图片</translation>
    </message>
    <message>
        <source>Custom Background Sound</source>
        <translation>自定义背景音乐</translation>
    </message>
    <message>
        <source>Open picture</source>
        <translation>打开图片</translation>
    </message>
    <message>
        <source>All (*.jpg *.bmp *.emf *.wmf);;JPG(*.jpg);;Bitmaps (*.bmp);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)</source>
        <translation>全部 (*.jpg *.bmp *.emf *.wmf);;JPG(*.jpg);;位图 (*.bmp);;增强型图元文件 (*.emf);;图元文件 (*.wmf)</translation>
    </message>
    <message>
        <source>The system will use a custom background picture!</source>
        <translation>系统将使用自定义背景图片！</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>The system will use custom background sound</source>
        <translation>系统将使用自定义背景音乐</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>The program speaks the chosen language from its next start.</source>
        <translation>程序下次启动时使用所选语言。</translation>
    </message>
    <message>
        <source>Show the stage on</source>
        <translation>舞台显示于</translation>
    </message>
    <message>
        <source>Mask names and phone numbers on the stage and phone pages</source>
        <translation>在舞台和手机页面上隐去部分姓名和手机号</translation>
    </message>
    <message>
        <source>Candidates from a staff list show there as J*** S**** or 138****5678; winners lists, exports and reports keep the full names.</source>
        <translation>名单导入的候选人在那里显示为 张*伟 或 138****5678；中奖名单、导出和报表保留完整姓名。</translation>
    </message>
</context>
<context>
    <name>GridViewerWindow</name>
    <message>
        <source>Unable to connect to database!</source>
        <translation>无法连接数据库！</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>3D Style</source>
        <translation>立体样式</translation>
    </message>
    <message>
        <source>Flat Style</source>
        <translation>平面样式</translation>
    </message>
    <message>
        <source>Auto Fit Width</source>
        <translation>自动适应宽度</translation>
    </message>
    <message>
        <source>Whole Page Show</source>
        <translation>整页显示</translation>
    </message>
    <message>
        <source>Cross color</source>
        <translation>隔行变色</translation>
    </message>
    <message>
        <source>Display active rows</source>
        <translation>显示当前行</translation>
    </message>
    <message>
        <source>Automatic filter</source>
        <translation>自动筛选</translation>
    </message>
    <message>
        <source>Right-click to adjust the table</source>
        <translation>点鼠标右键可对表格进行调节</translation>
    </message>
</context>
<context>
    <name>ImportPlanText</name>
    <message numerus="yes">
        <source>%n to add</source>
        <translation>
            <numerusform>新增 %n 人</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to update (row(s) %1)</source>
        <translation>
            <numerusform>更新 %n 人（第 %1 行）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n winner(s) kept as recorded (row(s) %1)</source>
        <translation>
            <numerusform>%n 位中奖者保持原记录（第 %1 行）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unchanged</source>
        <translation>
            <numerusform>%n 人无变化</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n repeated id(s) (row(s) %1)</source>
        <translation>
            <numerusform>重复工号 %n 行（第 %1 行）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blank row(s) (row(s) %1)</source>
        <translation>
            <numerusform>空行 %n 行（第 %1 行）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) without a name (row(s) %1)</source>
        <translation>
            <numerusform>无姓名 %n 行（第 %1 行）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) with cells over %2 characters, shown cut (row(s) %1)</source>
        <translation>
            <numerusform>%n 行有超过 %2 字的单元格，显示时截断（第 %1 行）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n added</source>
        <translation>
            <numerusform>已新增 %n 人</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n updated</source>
        <translation>
            <numerusform>已更新 %n 人</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n winner(s) kept as recorded</source>
        <translation>
            <numerusform>%n 位中奖者保持原记录</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped: %1</source>
        <translation>
            <numerusform>跳过 %n 行：%1</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>, …</source>
        <translation>……</translation>
    </message>
    <message>
        <source>%1–%2</source>
        <extracomment>A run of row numbers, first to last.</extracomment>
        <translation>%1–%2</translation>
    </message>
    <message numerus="yes">
        <source>%1 is the name of %n people, all kept (ids %2)</source>
        <extracomment>%1 a name, %2 the ids that carry it; all of them are imported.</extracomment>
        <translation>
            <numerusform>有 %n 人名为%1，均保留（工号 %2）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n repeated id(s)</source>
        <translation>
            <numerusform>重复工号 %n 行</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blank row(s)</source>
        <translation>
            <numerusform>空行 %n 行</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n without a name</source>
        <translation>
            <numerusform>无姓名 %n 行</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>IniDocument</name>
    <message>
        <source>Cannot read the settings file %1: %2</source>
        <translation>无法读取设置文件 %1：%2</translation>
    </message>
    <message>
        <source>Cannot write the settings file %1: %2</source>
        <translation>无法写入设置文件 %1：%2</translation>
    </message>
</context>
<context>
    <name>JournalAudit</name>
    <message>
        <source>%1 entry %2 %3 (%4)</source>
        <translation>%1 条目 %2 %3（%4）</translation>
    </message>
    <message>
        <source>row %1 was deleted</source>
        <translation>第 %1 行已被删除</translation>
    </message>
    <message>
        <source>rows %1-%2 were deleted</source>
        <translation>第 %1-%2 行已被删除</translation>
    </message>
    <message>
        <source>row %1 was edited: its hash does not match its contents</source>
        <translation>第 %1 行被修改过：其哈希值与内容不符</translation>
    </message>
    <message>
        <source>%1: row %2 follows row %3</source>
        <translation>%1：第 %2 行紧接在第 %3 行之后</translation>
    </message>
    <message>
        <source>row %1 was edited: row %2 no longer follows it (the chain is broken)</source>
        <translation>第 %1 行被修改过：第 %2 行已无法与之衔接（链已断裂）</translation>
    </message>
    <message>
        <source>%1: the journal ends at row %2</source>
        <translation>%1：日志止于第 %2 行</translation>
    </message>
    <message>
        <source>a winner was recorded outside the journal: %1</source>
        <translation>有中奖者未经日志记录：%1</translation>
    </message>
    <message>
        <source>row %1: a journaled winner is missing from the tables: %2</source>
        <translation>第 %1 行：日志记录的中奖者不在中奖名单中：%2</translation>
    </message>
    <message>
        <source>a void was recorded outside the journal: %1 entry %2 (%3)</source>
        <translation>有作废未经日志记录：%1 条目 %2（%3）</translation>
    </message>
    <message>
        <source>row %1: a journaled void is missing from the tables: %2 entry %3 (%4)</source>
        <translation>第 %1 行：日志记录的作废不在作废表中：%2 条目 %3（%4）</translation>
    </message>
    <message>
        <source>%1 preset %2 (%3)</source>
        <translation>%1 预设 %2（%3）</translation>
    </message>
    <message>
        <source>%1 entry %2 (%3)</source>
        <translation>%1 条目 %2（%3）</translation>
    </message>
    <message>
        <source>entry %1 %2 was added</source>
        <translation>条目 %1 %2 被添加</translation>
    </message>
    <message>
        <source>entry %1 %2 was renamed %3</source>
        <translation>条目 %1 %2 被改名为 %3</translation>
    </message>
    <message>
        <source>entry %1 %2 was removed</source>
        <translation>条目 %1 %2 被删除</translation>
    </message>
    <message>
        <source>row %1: the journal&apos;s append-only guard had been removed (%2) and was put back</source>
        <translation>第 %1 行：日志的只追加保护曾被删除（%2），已恢复</translation>
    </message>
    <message>
        <source>row %1: the preset winner %2 has no preset of its level in the journal: it was set outside the journal</source>
        <translation>第 %1 行：预设中奖者 %2 在日志中没有该等级的预设：它未经日志设置</translation>
    </message>
    <message>
        <source>the journal&apos;s append-only guard is missing: %1</source>
        <translation>日志的只追加保护缺失：%1</translation>
    </message>
    <message>
        <source>row %1: a winner was renamed outside the journal: %2 is now %3</source>
        <translation>第 %1 行：有中奖者未经日志被改名：%2 现为 %3</translation>
    </message>
    <message>
        <source>row %1: a winner&apos;s picture was changed outside the journal: %2 has MD5 %3 where the journal has %4</source>
        <translation>第 %1 行：有中奖者的照片未经日志被更换：%2 的 MD5 为 %3，日志记录为 %4</translation>
    </message>
    <message>
        <source>row %1: a void&apos;s reason was changed outside the journal: %2 says %3 where the journal has %4</source>
        <translation>第 %1 行：有作废原因未经日志被修改：%2 现为 %3，日志记录为 %4</translation>
    </message>
    <message>
        <source>a preset was set outside the journal: %1</source>
        <translation>有预设未经日志设置：%1</translation>
    </message>
    <message>
        <source>row %1: a journaled preset is missing from the tables: %2</source>
        <translation>第 %1 行：日志记录的预设不在预设表中：%2</translation>
    </message>
    <message>
        <source>the %1 pool is not the one row %2 left: %3 entries where %4 were expected; which entries differ cannot be told</source>
        <translation>%1抽奖池与第 %2 行留下的不同：有 %3 个条目，应为 %4 个；无法判断是哪些条目不同</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>另有 %1 处</translation>
    </message>
    <message>
        <source>the %1 pool is not the one row %2 left: %3</source>
        <translation>%1抽奖池与第 %2 行留下的不同：%3</translation>
    </message>
    <message>
        <source>row %1: the check-in log it names (up to check-in %2) is not the one on file: check-ins were changed or deleted</source>
        <translation>第 %1 行：它所指的签到日志（到第 %2 条签到）与文件中的不符：签到记录被修改或删除</translation>
    </message>
    <message>
        <source>row %1: it names %2 people present, the check-in log %3</source>
        <translation>第 %1 行：它记录的到场人数为 %2，签到日志为 %3</translation>
    </message>
    <message>
        <source>the people present (%1, %2) are not those the check-in log says (%3)</source>
        <translation>到场的人（%1，%2 人）与签到日志所记录的（%3 人）不符</translation>
    </message>
    <message>
        <source>check-in %1 was edited: its hash does not match its contents</source>
        <translation>第 %1 条签到被修改过：其哈希与内容不符</translation>
    </message>
    <message>
        <source>check-in %1 does not follow check-in %2: the check-in log was changed</source>
        <translation>第 %1 条签到没有接在第 %2 条之后：签到日志被修改过</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>System</source>
        <translation>跟随系统</translation>
    </message>
</context>
<context>
    <name>LevelCommands</name>
    <message>
        <source>usage: morvestalinque level %1</source>
        <translation>用法：morvestalinque level %1</translation>
    </message>
    <message>
        <source>There is no award level &quot;%1&quot;.</source>
        <translation>没有奖项等级“%1”。</translation>
    </message>
    <message>
        <source>--%1 wants yes or no</source>
        <translation>--%1 需要 yes 或 no</translation>
    </message>
    <message>
        <source>The picture %1 does not exist.</source>
        <translation>图片 %1 不存在。</translation>
    </message>
    <message>
        <source>wrong number of arguments</source>
        <translation>参数个数不对</translation>
    </message>
    <message>
        <source>unknown mode %1: use text or photo</source>
        <translation>未知模式 %1：请用 text 或 photo</translation>
    </message>
    <message>
        <source>--quota wants a whole number, 0 for no limit</source>
        <translation>--quota 需要整数，0 表示不限</translation>
    </message>
    <message>
        <source>Added the award level &quot;%1&quot;.</source>
        <translation>已添加奖项等级“%1”。</translation>
    </message>
    <message>
        <source>nothing to change</source>
        <translation>没有要修改的内容</translation>
    </message>
    <message>
        <source>--order wants a place from 1 to %1</source>
        <translation>--order 需要 1 到 %1 之间的位置</translation>
    </message>
    <message>
        <source>Changed the award level &quot;%1&quot;.</source>
        <translation>已修改奖项等级“%1”。</translation>
    </message>
    <message>
        <source>The award level &quot;%1&quot; has winners and cannot be removed; void them first.</source>
        <translation>奖项等级“%1”已有中奖者，不能删除；请先作废这些中奖者。</translation>
    </message>
    <message>
        <source>Removed the award level &quot;%1&quot;.</source>
        <translation>已删除奖项等级“%1”。</translation>
    </message>
    <message>
        <source>list the award levels in the draw order (name, quota, winners in the mode, rule, description; tab-separated, or one JSON object per line), or add, change, move or remove one (names in any letter case; a level with winners is not removed)</source>
        <translation>按抽奖顺序列出奖项等级（名称、名额、该模式的中奖人数、规则、说明；以制表符分隔，或每行一个 JSON 对象），或添加、修改、移动、删除一个等级（名称不区分大小写；已有中奖者的等级不会被删除）</translation>
    </message>
</context>
<context>
    <name>OperatorConsole</name>
    <message>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <source>Space and Enter act as on the stage; after a draw, V voids a winner.</source>
        <translation>空格键和回车键的作用与舞台上相同；抽奖后按 V 键可作废中奖者。</translation>
    </message>
    <message>
        <source>Award levels: winners / quota</source>
        <translation>奖项：中奖人数 / 名额</translation>
    </message>
    <message>
        <source>Winners per draw</source>
        <translation>每次抽取人数</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Left in the pool</source>
        <translation>奖池剩余</translation>
    </message>
    <message>
        <source>Winners just revealed</source>
        <translation>刚揭晓的中奖者</translation>
    </message>
    <message>
        <source>Void</source>
        <translation>作废</translation>
    </message>
    <message>
        <source>Phones</source>
        <translation>手机</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>抽奖日志</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 毫秒</translation>
    </message>
    <message>
        <source>&amp;Draw</source>
        <translation>抽奖(&amp;D)</translation>
    </message>
    <message>
        <source>Winners…</source>
        <translation>中奖名单…</translation>
    </message>
    <message>
        <source>Audit sheet…</source>
        <translation>审计表…</translation>
    </message>
    <message>
        <source>Options…</source>
        <translation>选项…</translation>
    </message>
    <message>
        <source>Initialization…</source>
        <translation>初始化…</translation>
    </message>
    <message>
        <source>Connect to an Android Phone…</source>
        <translation>连接安卓手机…</translation>
    </message>
    <message>
        <source>&amp;Stage</source>
        <translation>舞台(&amp;S)</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Show the stage on</source>
        <translation>舞台显示于</translation>
    </message>
    <message>
        <source>Show Title</source>
        <translation>显示标题</translation>
    </message>
    <message>
        <source>Show Subtitle 1</source>
        <translation>显示副标题1</translation>
    </message>
    <message>
        <source>Show Subtitle 2</source>
        <translation>显示副标题2</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Voids the winner selected in the list; with none selected, asks which.</source>
        <translation>作废列表中选中的中奖者；未选中时会询问作废哪一位。</translation>
    </message>
    <message>
        <source>Check-in…</source>
        <translation>签到…</translation>
    </message>
</context>
<context>
    <name>OperatorRequests</name>
    <message>
        <source>The award level cannot be changed while the draw runs.</source>
        <translation>抽奖进行中不能更改奖项等级。</translation>
    </message>
    <message>
        <source>There is no award level named %1.</source>
        <translation>没有名为 %1 的奖项等级。</translation>
    </message>
    <message>
        <source>The winners per draw cannot be changed while the draw runs.</source>
        <translation>抽奖进行中不能更改每次中奖人数。</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options(Tip: Your choice will only take effect if you click the &quot;Apply&quot; button!)</source>
        <translation>选项（提示：只有点击“应用”按钮后，您的选择才会生效！）</translation>
    </message>
    <message>
        <source>General options</source>
        <translation>常规选项</translation>
    </message>
    <message>
        <source>Photo Draw Options</source>
        <translation>照片抽奖选项</translation>
    </message>
    <message>
        <source>Text Draw Options</source>
        <translation>文字抽奖选项</translation>
    </message>
    <message>
        <source>Font settings</source>
        <translation>字体设置</translation>
    </message>
    <message>
        <source>Award Level Settings</source>
        <translation>奖项设置</translation>
    </message>
    <message>
        <source>Draw with your mobile phone</source>
        <translation>用手机抽奖</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>应用(&amp;A)</translation>
    </message>
    <message>
        <source>Click this button and your settings will take effect.</source>
        <translation>点击此按钮，您的设置即生效。</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>The settings you have made will not take effect.</source>
        <translation>您所做的设置将不会生效。</translation>
    </message>
    <message>
        <source>The new language takes effect the next time the program starts.</source>
        <translation>新语言将在程序下次启动时生效。</translation>
    </message>
</context>
<context>
    <name>PhoneTab</name>
    <message>
        <source>You can use your Android smartphone to draw prizes, which needs to be connected to the same Wifi as your computer. Follow the steps below please.</source>
        <translation>您可以用安卓手机进行抽奖，手机需与电脑连接同一个 WiFi。请按以下步骤操作。</translation>
    </message>
    <message>
        <source>Step 1: Install android version on your mobile phone.</source>
        <translation>第一步：在手机上安装安卓版。</translation>
    </message>
    <message>
        <source>Scan the QRcode below with your android mobile phone&apos;s browser or click the button below to download apk file of Morvestalinque android version.Then install this apk file on your phone.</source>
        <translation>用安卓手机的浏览器扫描下方二维码，或点击下方按钮，下载 Morvestalinque 安卓版的 apk 文件，然后在手机上安装。</translation>
    </message>
    <message>
        <source>or click below to download apk.</source>
        <translation>或点击下方下载 apk。</translation>
    </message>
    <message>
        <source>Step 2: Set the communication port.</source>
        <translation>第二步：设置通信端口。</translation>
    </message>
    <message>
        <source>Note:If you are not familiar with network communication, you do not need to do anything, just use the default values.</source>
        <translation>注意：如果您不熟悉网络通信，无需任何操作，使用默认值即可。</translation>
    </message>
    <message>
        <source>UDP Port</source>
        <translation>UDP 端口</translation>
    </message>
    <message>
        <source>Step 3: Connect to this computer.</source>
        <translation>第三步：连接本电脑。</translation>
    </message>
    <message>
        <source>(1)Scan QRcode to connect</source>
        <translation>(1)扫描二维码连接</translation>
    </message>
    <message>
        <source>Use the Morvestalinque android version on your mobile phone to scan the QRcode below.</source>
        <translation>在手机上用 Morvestalinque 安卓版扫描下方二维码。</translation>
    </message>
    <message>
        <source>Local IP address</source>
        <translation>本机 IP 地址</translation>
    </message>
    <message>
        <source>(2) Firewall settings</source>
        <translation>(2) 防火墙设置</translation>
    </message>
    <message>
        <source>Important: You must set up to allow the software through the firewall or turn off the firewall.Click the button below or go to the Control Panel to set up a firewall please.</source>
        <translation>重要：须设置防火墙允许本软件通过，或关闭防火墙。请点击下方按钮，或到系统设置中设置防火墙。</translation>
    </message>
    <message>
        <source>Browser remote</source>
        <translation>浏览器遥控</translation>
    </message>
    <message>
        <source>Phones are heard from this computer&apos;s networks (%1). Also accept (addresses or ranges such as 10.1.0.0/16, separated by commas):</source>
        <translation>接受来自本机所在网络（%1）的手机。另外接受（地址或网段，如 10.1.0.0/16，用逗号分隔）：</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Any phone&apos;s browser can run the draw (TCP port %1). Takes effect when the stage opens next.</source>
        <translation>任意手机的浏览器都可以进行抽奖（TCP 端口 %1）。下次打开抽奖窗口时生效。</translation>
    </message>
    <message>
        <source>Not an address or range, ignored: %1</source>
        <translation>不是地址或网段，已忽略：%1</translation>
    </message>
    <message>
        <source>The port must between 49152-65535!</source>
        <translation>端口必须在 49152-65535 之间！</translation>
    </message>
    <message>
        <source>The UDP port number must between 49152-65535! Please input the port number again!</source>
        <translation>UDP 端口号必须在 49152-65535 之间！请重新输入端口号！</translation>
    </message>
    <message>
        <source>Udp Port Error</source>
        <translation>UDP 端口错误</translation>
    </message>
    <message>
        <source>Phone app</source>
        <translation>手机应用</translation>
    </message>
    <message>
        <source>The phone app needs no key: anyone on these networks can run the draw with it. Switch it off when only browsers are used. Takes effect at once.</source>
        <translation>手机应用无需密钥：这些网络上的任何人都能用它操作抽奖。只使用浏览器遥控时请将其关闭。设置立即生效。</translation>
    </message>
</context>
<context>
    <name>PhotoCommands</name>
    <message>
        <source>import every picture directly in FOLDER into the photo library (copies scaled into WxH, default 1024x768, JPEG quality Q from 10 to 90, default 80)</source>
        <translation>将 FOLDER 中的每张图片直接导入照片库（复制件缩放到 WxH 以内，默认 1024x768；JPEG 质量 Q 为 10 到 90，默认 80）</translation>
    </message>
    <message>
        <source>--size wants WIDTHxHEIGHT, e.g. 1024x768</source>
        <translation>--size 需要 宽x高，例如 1024x768</translation>
    </message>
    <message>
        <source>--quality wants a whole number from 10 to 90</source>
        <translation>--quality 需要 10 到 90 之间的整数</translation>
    </message>
    <message>
        <source>unexpected argument: </source>
        <translation>多余的参数：</translation>
    </message>
    <message>
        <source>import-photos needs the folder to import</source>
        <translation>import-photos 需要指定要导入的文件夹</translation>
    </message>
    <message>
        <source>Imported %1 of %2 files; there are %3 photos</source>
        <translation>已导入 %2 个文件中的 %1 个；现有 %3 张照片</translation>
    </message>
    <message>
        <source>(error.txt could not be written: %1)</source>
        <translation>（无法写入 error.txt：%1）</translation>
    </message>
    <message numerus="yes">
        <source>%n error(s), see %1</source>
        <translation>
            <numerusform>%n 个错误，详见 %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PhotoCountTip</name>
    <message>
        <source>Tip: Photos in jpg/jpeg/bmp/png format are supported.</source>
        <translation>提示：支持 jpg/jpeg/bmp/png 格式的照片。</translation>
    </message>
    <message>
        <source>Tip: Draw photos support JPEG, BMP, PNG format,  there are </source>
        <translation>提示：抽奖照片支持 JPEG、BMP、PNG 格式，现有 </translation>
    </message>
    <message>
        <source>photos</source>
        <translation>张照片</translation>
    </message>
    <message>
        <source> photos</source>
        <translation> 张照片</translation>
    </message>
    <message>
        <source>Tip: Draw photos support JPEG, BMP, PNG format</source>
        <translation>提示：抽奖照片支持 JPEG、BMP、PNG 格式</translation>
    </message>
    <message>
        <source>Tip: Draw photos support JPEG, BMP, PNG format  ,now there are :</source>
        <translation>提示：抽奖照片支持 JPEG、BMP、PNG 格式，现有：</translation>
    </message>
</context>
<context>
    <name>PhotoImportOutcome</name>
    <message>
        <source>Photo folder does not exist!</source>
        <translation>照片文件夹不存在！</translation>
    </message>
    <message>
        <source>Error importing photo file!</source>
        <translation>导入照片文件出错！</translation>
    </message>
    <message>
        <source>Import finished!There are </source>
        <translation>导入完成！现有 </translation>
    </message>
    <message>
        <source>photos</source>
        <translation>张照片</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) skipped:</source>
        <translation>
            <numerusform>跳过了 %n 个文件：</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>另有 %n 个。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more, listed in %1.</source>
        <translation>
            <numerusform>另有 %n 个，均列在 %1 中。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A skipped file&apos;s name and why it was skipped.</extracomment>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>PhotoImporter</name>
    <message>
        <source> is an error format image file! cannot be imported!</source>
        <translation> 是格式错误的图片文件！无法导入！</translation>
    </message>
    <message>
        <source>When import Photo File </source>
        <translation>导入照片文件 </translation>
    </message>
    <message>
        <source>,Error occurred, error message</source>
        <translation> 时出错，错误信息</translation>
    </message>
    <message>
        <source>not a file that can be read</source>
        <translation>不是可以读取的文件</translation>
    </message>
    <message>
        <source>a hidden file</source>
        <translation>隐藏文件</translation>
    </message>
    <message>
        <source>a dot in the name before the extension (a photo&apos;s name ends at its first dot: rename the file without it)</source>
        <translation>扩展名之前还有点号（照片的姓名到第一个点号为止：请去掉这个点号后重新命名文件）</translation>
    </message>
    <message>
        <source>not a JPG, JPEG, PNG or BMP picture</source>
        <translation>不是 JPG、JPEG、PNG 或 BMP 图片</translation>
    </message>
    <message>
        <source>the picture of a preset winner, kept out of the pool</source>
        <translation>预设中奖者的照片，不放进奖池</translation>
    </message>
    <message>
        <source>%1 was skipped: %2</source>
        <translation>已跳过 %1：%2</translation>
    </message>
</context>
<context>
    <name>PhotoLibraryPanel</name>
    <message>
        <source>Click the import button to import the photos in this folder into the software for lottery.</source>
        <translation>点击导入按钮，将此文件夹中的照片导入本软件用于抽奖。</translation>
    </message>
    <message>
        <source>Select Photo Folder Location</source>
        <translation>选择照片文件夹位置</translation>
    </message>
    <message>
        <source>Photo Folder</source>
        <translation>照片文件夹</translation>
    </message>
    <message>
        <source>Automatically compress pictures</source>
        <translation>自动压缩图片</translation>
    </message>
    <message>
        <source>If you don&apos;t choose this option, please compress the photos by yourself, otherwise the scrolling speed of the photos may be very slow.</source>
        <translation>如果不选此项，请自行压缩照片，否则照片滚动可能会很慢。</translation>
    </message>
    <message>
        <source>Compressed picture size</source>
        <translation>压缩后图片尺寸</translation>
    </message>
    <message>
        <source>compression quality</source>
        <translation>压缩质量</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>导入(&amp;I)</translation>
    </message>
    <message>
        <source>Import photos into the system for lottery</source>
        <translation>将照片导入系统用于抽奖</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Tip: You can change your name here and save it by pressing the dial button.</source>
        <translation>提示：可以在这里修改姓名，按对勾按钮保存。</translation>
    </message>
    <message>
        <source>First</source>
        <translation>第一条</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>上一条</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一条</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>最后一条</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Photo folder does not exist!</source>
        <translation>照片文件夹不存在！</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>The file folder does not exist!</source>
        <translation>文件夹不存在！</translation>
    </message>
    <message>
        <source>No folder chosen yet</source>
        <translation>尚未选择文件夹</translation>
    </message>
    <message>
        <source>Import staff list…</source>
        <translation>导入人员名单…</translation>
    </message>
    <message>
        <source>A spreadsheet or CSV with names, employee ids and departments, and the pictures of its people</source>
        <translation>含姓名、工号和部门的表格或 CSV，以及名单上各人的照片</translation>
    </message>
    <message>
        <source>Import staff list</source>
        <translation>导入人员名单</translation>
    </message>
    <message>
        <source>Staff lists (*.xlsx *.xls *.ods *.csv *.txt)</source>
        <translation>人员名单 (*.xlsx *.xls *.ods *.csv *.txt)</translation>
    </message>
</context>
<context>
    <name>PhotoOptionsTab</name>
    <message>
        <source>Photo display</source>
        <translation>照片显示</translation>
    </message>
    <message>
        <source>Full screen display of photos (Note: Photos may be deformed. )</source>
        <translation>照片全屏显示（注意：照片可能变形。）</translation>
    </message>
    <message>
        <source>Show the number of photos at the same time</source>
        <translation>同时显示的照片数量</translation>
    </message>
    <message>
        <source>Show congratulations:</source>
        <translation>显示祝贺语：</translation>
    </message>
    <message>
        <source>+Name+</source>
        <translation>+姓名+</translation>
    </message>
    <message>
        <source>+Award level</source>
        <translation>+奖项等级</translation>
    </message>
    <message>
        <source>Effective only when one photo is shown at a time</source>
        <translation>只有当显示一张照片时有效</translation>
    </message>
</context>
<context>
    <name>PhotoPresetDialog</name>
    <message>
        <source>Note: Here you can select the winners. It should be noted that in order to ensure that the winners do not win at other levels, please do not import the photos into the lottery list. Otherwise, the person you designate will participate in any random lottery, and once you win the lottery, your designation will be invalid (because this software does not allow one person to win many times). In order to display the winner&apos;s name correctly, please name the photo file as my name.</source>
        <translation>注意：可以在这里指定中奖者。为确保指定的中奖者不在其他奖项中中奖，请不要把这些照片导入抽奖名单。否则您指定的人会参加每一轮随机抽奖，一旦在其中中奖，您的指定即失效（因为本软件不允许一人多次中奖）。为正确显示中奖者姓名，请用本人姓名命名照片文件。</translation>
    </message>
    <message>
        <source>locate photos folder</source>
        <translation>定位照片文件夹</translation>
    </message>
    <message>
        <source>Preset the location of winning photos</source>
        <translation>预设中奖照片的位置</translation>
    </message>
    <message>
        <source>Preset Award Level</source>
        <translation>预设奖项等级</translation>
    </message>
    <message>
        <source>Award Level (Please Set it  Before Drawing)</source>
        <translation>奖项等级（请在抽奖前设置）</translation>
    </message>
    <message>
        <source>A list of persons has been pre-established:</source>
        <translation>已预设的人员名单：</translation>
    </message>
    <message>
        <source>Photo File Name</source>
        <translation>照片文件名</translation>
    </message>
    <message>
        <source>Award Level</source>
        <translation>奖项等级</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Open picture</source>
        <translation>打开图片</translation>
    </message>
    <message>
        <source>All (*.jpg *.bmp *.emf *.wmf);;JPG(*.jpg);;Bitmaps (*.bmp);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)</source>
        <translation>全部 (*.jpg *.bmp *.emf *.wmf);;JPG(*.jpg);;位图 (*.bmp);;增强型图元文件 (*.emf);;图元文件 (*.wmf)</translation>
    </message>
</context>
<context>
    <name>PhotoSlot</name>
    <message>
        <source>void</source>
        <translation>作废</translation>
    </message>
</context>
<context>
    <name>PhotoWinnersExport</name>
    <message>
        <source>No export template md.xls was found. Please confirm the integrity of the system.</source>
        <translation>没有找到导出模板 md.xls，请确认系统文件完整。</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Cannot select Save Location!</source>
        <translation>无法选择保存位置！</translation>
    </message>
</context>
<context>
    <name>PhotoWinnersWindow</name>
    <message>
        <source>Winners</source>
        <translation>中奖名单</translation>
    </message>
    <message>
        <source>&amp;Export as Excel</source>
        <translation>导出为表格(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>打印(&amp;P)</translation>
    </message>
    <message>
        <source>Void…</source>
        <translation>作废…</translation>
    </message>
    <message>
        <source>Undo void</source>
        <translation>撤销作废</translation>
    </message>
    <message>
        <source>Export voided winners too</source>
        <translation>同时导出已作废的中奖者</translation>
    </message>
    <message>
        <source>Audit sheet…</source>
        <translation>审计表…</translation>
    </message>
    <message>
        <source>class</source>
        <translation>奖项</translation>
    </message>
    <message>
        <source>name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>filename</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>void</source>
        <translation>作废</translation>
    </message>
    <message>
        <source>winners</source>
        <translation>中奖人数</translation>
    </message>
    <message>
        <source>Winning statistics</source>
        <translation>中奖统计</translation>
    </message>
    <message>
        <source>WinnerLists</source>
        <translation>中奖名单</translation>
    </message>
    <message>
        <source>AwardLevel</source>
        <translation>奖项等级</translation>
    </message>
    <message>
        <source>WinnerName</source>
        <translation>中奖者</translation>
    </message>
</context>
<context>
    <name>PresetDialogBase</name>
    <message>
        <source>Cheating mode(This function is for entertainment only.)</source>
        <translation>内定模式（此功能仅供娱乐。）</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>PresetGridWriter</name>
    <message>
        <source>Only a preset&apos;s text or picture, its level and its date can be changed here.</source>
        <translation>这里只能修改预设的文字或照片、等级和日期。</translation>
    </message>
</context>
<context>
    <name>PresetWinners</name>
    <message>
        <source>Photos do not exist!</source>
        <translation>照片不存在！</translation>
    </message>
    <message>
        <source>This photo has already won %1. A recorded winner cannot be preset.</source>
        <translation>这张照片已获得%1。已记录的中奖者不能再预设。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has already won %2. A recorded winner cannot be preset.</source>
        <translation>“%1”已获得%2。已记录的中奖者不能再预设。</translation>
    </message>
    <message>
        <source>%1 may not win %2 under its rules.</source>
        <translation>按规则%1不能获得%2。</translation>
    </message>
</context>
<context>
    <name>PrizeAndRulesDialog</name>
    <message>
        <source>Prize and rules: %1</source>
        <translation>奖品与规则：%1</translation>
    </message>
    <message>
        <source>Who may win</source>
        <translation>谁可以中奖</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Prize</source>
        <translation>奖品</translation>
    </message>
    <message>
        <source>Picture...</source>
        <translation>选择图片...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>说明：</translation>
    </message>
    <message>
        <source>What the prize is, e.g. who sponsors it</source>
        <translation>奖品是什么，例如由谁赞助</translation>
    </message>
    <message>
        <source>Not these groups</source>
        <translation>排除这些部门</translation>
    </message>
    <message>
        <source>Another group (Enter adds it)</source>
        <translation>其他部门（按回车添加）</translation>
    </message>
    <message>
        <source>Not these candidates (employee id or name, one a line):</source>
        <translation>排除这些人员（工号或姓名，每行一个）：</translation>
    </message>
    <message>
        <source>A winner of another level may win this one too</source>
        <translation>已中其他奖项的人也可以中此奖</translation>
    </message>
    <message>
        <source>Only people who are present</source>
        <translation>仅限到场人员</translation>
    </message>
    <message>
        <source>Prize picture</source>
        <translation>奖品图片</translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.jpeg *.png *.bmp *.gif);;All files (*)</source>
        <translation>图片 (*.jpg *.jpeg *.png *.bmp *.gif);;所有文件 (*)</translation>
    </message>
    <message>
        <source>No picture</source>
        <translation>无图片</translation>
    </message>
    <message>
        <source>None ticked: any group may win.</source>
        <translation>都不勾选：任何部门都可以中奖。</translation>
    </message>
    <message>
        <source>Only these groups</source>
        <translation>仅限这些部门</translation>
    </message>
    <message>
        <source>%1 present now</source>
        <translation>当前到场 %1 人</translation>
    </message>
</context>
<context>
    <name>QtSoundPlayer</name>
    <message>
        <source>The sound &quot;%1&quot; cannot be played: %2</source>
        <translation>无法播放声音“%1”：%2</translation>
    </message>
</context>
<context>
    <name>RecordNavigator</name>
    <message>
        <source>First record</source>
        <translation>第一条记录</translation>
    </message>
    <message>
        <source>Prior record</source>
        <translation>上一条记录</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>下一条记录</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>最后一条记录</translation>
    </message>
</context>
<context>
    <name>RemoteCommands</name>
    <message>
        <source>usage: morvestalinque remote-url</source>
        <translation>用法：morvestalinque remote-url</translation>
    </message>
    <message>
        <source>this machine has no network address a phone could reach</source>
        <translation>本机没有手机可以访问的网络地址</translation>
    </message>
    <message>
        <source>note: the browser remote is switched off on the phone tab</source>
        <translation>注意：浏览器遥控已在手机页中关闭</translation>
    </message>
    <message>
        <source>print the address a phone&apos;s browser opens to control the stage, one per network address of this machine (the key included)</source>
        <translation>输出手机浏览器用于遥控抽奖窗口的地址，本机每个网络地址一行（含密钥）</translation>
    </message>
</context>
<context>
    <name>RemotePageTexts</name>
    <message>
        <source>Lucky draw remote</source>
        <translation>抽奖遥控</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>正在连接…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>正在重新连接…</translation>
    </message>
    <message>
        <source>Reconnecting in %1 s</source>
        <translation>%1 秒后重新连接</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>%1 left in the pool</source>
        <translation>奖池剩余 %1</translation>
    </message>
    <message>
        <source>Award level</source>
        <translation>奖项</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>%1, no limit</source>
        <translation>%1，不限名额</translation>
    </message>
    <message>
        <source>%1 (full)</source>
        <translation>%1（已满）</translation>
    </message>
    <message>
        <source>Winners per draw</source>
        <translation>每次抽取人数</translation>
    </message>
    <message>
        <source>Fewer winners per draw</source>
        <translation>减少每次抽取人数</translation>
    </message>
    <message>
        <source>More winners per draw</source>
        <translation>增加每次抽取人数</translation>
    </message>
    <message>
        <source>Winners</source>
        <translation>中奖名单</translation>
    </message>
    <message>
        <source>The winners appear here after each draw.</source>
        <translation>每次抽奖后，中奖者显示在这里。</translation>
    </message>
    <message>
        <source>The candidates are scrolling…</source>
        <translation>候选名单正在滚动…</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Scan the QR code again</source>
        <translation>请重新扫描二维码</translation>
    </message>
    <message>
        <source>Open the Connect dialog on the stage computer and scan its browser QR code with this phone.</source>
        <translation>请在抽奖电脑上打开“连接安卓手机”对话框，用本手机扫描其中的浏览器二维码。</translation>
    </message>
    <message>
        <source>This address carries no key, so it cannot control the stage.</source>
        <translation>此地址不含密钥，无法遥控抽奖窗口。</translation>
    </message>
    <message>
        <source>The stage did not accept this page&apos;s key. It may have been replaced with “New key”.</source>
        <translation>抽奖窗口未接受本页面的密钥，密钥可能已通过“新密钥”更换。</translation>
    </message>
    <message>
        <source>en</source>
        <comment>the language code of the browser remote page&apos;s texts, as in &lt;html lang&gt;</comment>
        <translation>zh-CN</translation>
    </message>
</context>
<context>
    <name>ReportMessages</name>
    <message>
        <source>Unable to create excel file, please check if Excel is installed!</source>
        <translation>无法创建表格文件，请检查是否已安装电子表格软件！</translation>
    </message>
    <message>
        <source>Template file does not exist!</source>
        <translation>模板文件不存在！</translation>
    </message>
    <message>
        <source>Open the template file:</source>
        <translation>打开模板文件：</translation>
    </message>
    <message>
        <source> error!</source>
        <translation> 出错！</translation>
    </message>
    <message>
        <source>The name of the output worksheet is not defined! Unable to generate Excel Report</source>
        <translation>未定义输出工作表的名称！无法生成表格报表</translation>
    </message>
    <message>
        <source>The output file:</source>
        <translation>输出文件：</translation>
    </message>
    <message>
        <source>It has been turned on. Please close and run again.</source>
        <translation>已被打开，请关闭后重新运行。</translation>
    </message>
    <message>
        <source>The report cannot be saved as %1: the folder %2 does not exist.</source>
        <translation>报表无法保存为 %1：文件夹 %2 不存在。</translation>
    </message>
    <message>
        <source>The report cannot be saved as %1: the folder %2 is read-only.</source>
        <translation>报表无法保存为 %1：文件夹 %2 是只读的。</translation>
    </message>
    <message>
        <source>The report cannot be saved as %1: the file is read-only.</source>
        <translation>报表无法保存为 %1：该文件是只读的。</translation>
    </message>
    <message>
        <source>The report cannot be saved as %1: the spreadsheet application reported: %2</source>
        <translation>报表无法保存为 %1：电子表格程序报告：%2</translation>
    </message>
    <message>
        <source>There is no field definition found in the template file. Please check whether the template conforms to the production rules.</source>
        <translation>模板文件中没有找到字段定义，请检查模板是否符合制作规则。</translation>
    </message>
    <message>
        <source>The template holds more than %1 field definitions. Please split the report template.</source>
        <translation>模板中的字段定义超过 %1 个，请拆分报表模板。</translation>
    </message>
    <message>
        <source>Unable to connect to database!</source>
        <translation>无法连接数据库！</translation>
    </message>
    <message>
        <source>Field Definition in Report Template </source>
        <translation>报表模板中的字段定义 </translation>
    </message>
    <message>
        <source> There is no query result. Please modify the report template or query statement.!</source>
        <translation> 没有查询结果，请修改报表模板或查询语句！</translation>
    </message>
    <message>
        <source>Because the template contains formulas, merging cells at this time will cause calculation errors, so the system forcibly shuts down the merging cell function.</source>
        <translation>由于模板中含有公式，此时合并单元格会导致计算错误，系统已强制关闭合并单元格功能。</translation>
    </message>
    <message>
        <source>Because the detail area in the template contains many rows, merging cells at this time will cause calculation errors, so the system forcibly shuts down the merging cell function.</source>
        <translation>由于模板的明细区包含多行，此时合并单元格会导致计算错误，系统已强制关闭合并单元格功能。</translation>
    </message>
    <message>
        <source>Excel report generation progress</source>
        <translation>表格报表生成进度</translation>
    </message>
</context>
<context>
    <name>RevealedVoidPrompt</name>
    <message>
        <source>Void</source>
        <translation>作废</translation>
    </message>
    <message>
        <source>Which winner is void?</source>
        <translation>作废哪一位中奖者？</translation>
    </message>
    <message>
        <source>Why is %1 void? (absent, ineligible, declined or your own words; may be left empty)</source>
        <translation>%1 作废的原因？（缺席、不符合资格、放弃，或自行填写；可以留空）</translation>
    </message>
</context>
<context>
    <name>ScreenChooser</name>
    <message>
        <source>%1 (%2 × %3)</source>
        <translation>%1（%2 × %3）</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1（未连接）</translation>
    </message>
    <message>
        <source>The stage&apos;s screen %1 is not connected.</source>
        <translation>舞台所选的屏幕 %1 未连接。</translation>
    </message>
    <message>
        <source>The stage&apos;s screen %1 is not connected: the stage is on %2.</source>
        <translation>舞台所选的屏幕 %1 未连接，舞台现在显示在 %2 上。</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Orange</source>
        <translation>橙色</translation>
    </message>
    <message>
        <source>Autumn</source>
        <translation>秋天</translation>
    </message>
    <message>
        <source>Blue Sky</source>
        <translation>蓝天</translation>
    </message>
    <message>
        <source>Apple</source>
        <translation>苹果</translation>
    </message>
    <message>
        <source>Steel</source>
        <translation>钢铁</translation>
    </message>
    <message>
        <source>Lucky Day</source>
        <translation>幸运日</translation>
    </message>
</context>
<context>
    <name>SheetReader</name>
    <message>
        <source>The spreadsheet application cannot be started, so %1 cannot be read.</source>
        <translation>无法启动电子表格程序，因此无法读取 %1。</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>文件 %1 不存在。</translation>
    </message>
    <message>
        <source>%1 is protected by a password. Save a copy without the password and choose that copy.</source>
        <translation>%1 受密码保护。请另存一份不带密码的副本，再选择该副本。</translation>
    </message>
    <message>
        <source>%1 is damaged and cannot be read.</source>
        <translation>%1 已损坏，无法读取。</translation>
    </message>
    <message>
        <source>%1 is not a spreadsheet.</source>
        <translation>%1 不是电子表格。</translation>
    </message>
    <message>
        <source>%1 holds nothing: every sheet is empty.</source>
        <translation>%1 中没有内容：所有工作表都是空的。</translation>
    </message>
    <message>
        <source>%1 has no sheet named &quot;%2&quot;.</source>
        <translation>%1 中没有名为“%2”的工作表。</translation>
    </message>
    <message>
        <source>The sheet &quot;%2&quot; of %1 is empty.</source>
        <translation>%1 的工作表“%2”是空的。</translation>
    </message>
    <message>
        <source>The spreadsheet application did not answer in time while reading %1 and was stopped.</source>
        <translation>读取 %1 时电子表格程序未及时响应，已将其停止。</translation>
    </message>
</context>
<context>
    <name>Skin</name>
    <message>
        <source>line %1: a section name must end with &quot;]&quot;</source>
        <translation>第 %1 行：节名必须以“]”结尾</translation>
    </message>
    <message>
        <source>line %1: expected a [section] or a key=value line</source>
        <translation>第 %1 行：应为 [节] 或 键=值 行</translation>
    </message>
    <message>
        <source>line %1: a key before the first section</source>
        <translation>第 %1 行：键出现在第一个节之前</translation>
    </message>
    <message>
        <source>the [Skin] section gives no Name</source>
        <translation>[Skin] 节没有给出 Name</translation>
    </message>
    <message>
        <source>the [Skin] section gives no StyleSheet</source>
        <translation>[Skin] 节没有给出 StyleSheet</translation>
    </message>
    <message>
        <source>the [Palette] section gives no %1 colour</source>
        <translation>[Palette] 节没有给出 %1 颜色</translation>
    </message>
    <message>
        <source>Cannot read the skin file %1: %2</source>
        <translation>无法读取皮肤文件 %1：%2</translation>
    </message>
    <message>
        <source>The skin file %1 is broken: %2</source>
        <translation>皮肤文件 %1 已损坏：%2</translation>
    </message>
    <message>
        <source>Cannot read the style sheet %1: %2</source>
        <translation>无法读取样式表 %1：%2</translation>
    </message>
    <message>
        <source>unknown palette colour &quot;%1&quot;</source>
        <translation>未知的调色板颜色“%1”</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a colour of the form #rrggbb</source>
        <translation>“%1”不是 #rrggbb 形式的颜色</translation>
    </message>
</context>
<context>
    <name>SpreadsheetApp</name>
    <message>
        <source>The template has no worksheet named &quot;%1&quot;.</source>
        <translation>模板中没有名为“%1”的工作表。</translation>
    </message>
    <message>
        <source>Cannot delete the file %1.</source>
        <translation>无法删除文件 %1。</translation>
    </message>
    <message>
        <source>Cannot open %1.</source>
        <translation>无法打开 %1。</translation>
    </message>
</context>
<context>
    <name>StaffCommands</name>
    <message>
        <source>%1, sheet %2</source>
        <translation>%1，工作表 %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>制表符</translation>
    </message>
    <message>
        <source>%1, encoding %2, delimiter %3</source>
        <translation>%1，编码 %2，分隔符 %3</translation>
    </message>
    <message>
        <source>usage: import-sheet %1</source>
        <translation>用法：import-sheet %1</translation>
    </message>
    <message>
        <source>Columns: %1</source>
        <translation>列：%1</translation>
    </message>
    <message>
        <source> (first row is a header)</source>
        <translation>（首行为表头）</translation>
    </message>
    <message>
        <source>No column holds the names: name one with --columns.</source>
        <translation>没有哪一列是姓名：请用 --columns 指定。</translation>
    </message>
    <message>
        <source>Dry run: nothing written.</source>
        <translation>试运行：未写入任何内容。</translation>
    </message>
    <message>
        <source>unknown mode %1: use text or photo</source>
        <translation>未知模式 %1：请用 text 或 photo</translation>
    </message>
    <message>
        <source>--match wants id or name</source>
        <translation>--match 的值应为 id 或 name</translation>
    </message>
    <message>
        <source>--match needs --photos FOLDER</source>
        <translation>--match 需要同时给出 --photos 文件夹</translation>
    </message>
    <message>
        <source>--photos is for --mode photo</source>
        <translation>--photos 只用于 --mode photo</translation>
    </message>
    <message>
        <source>In photo mode, name the pictures: a photo column (--columns …,photo=E) or --photos FOLDER --match id|name.</source>
        <translation>照片模式下请指明照片：照片列（--columns …,photo=E），或 --photos 文件夹 --match id|name。</translation>
    </message>
    <message>
        <source>check a staff list (.xlsx, .xls, .ods, .csv or .txt) and add its people as text entries (or with --mode photo as photo entries, their pictures named by a photo column or matched in --photos by id or name), updating those already there by employee id; --dry-run prints the check and writes nothing</source>
        <translation>检查人员名单（.xlsx、.xls、.ods、.csv 或 .txt），把其中的人加为文字条目（用 --mode photo 则加为照片条目，照片由照片列指明，或在 --photos 文件夹中按工号或姓名匹配），已有的按工号更新；--dry-run 只打印检查结果，不写入</translation>
    </message>
    <message>
        <source>usage: candidates [--mode text|photo] [--present] [--json]</source>
        <translation>用法：candidates [--mode text|photo] [--present] [--json]</translation>
    </message>
    <message>
        <source>print every candidate (with --present, those checked in), one per line: employee id, name, group, level won (tab-separated; empty fields empty); --json prints one JSON object per line</source>
        <translation>打印每位候选者（加 --present 则只打印已签到的），每行一位：工号、姓名、部门、所中奖项（以制表符分隔；空字段留空）；--json 每行打印一个 JSON 对象</translation>
    </message>
</context>
<context>
    <name>StaffImportDialog</name>
    <message>
        <source>Import staff list</source>
        <translation>导入人员名单</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>正在读取 %1…</translation>
    </message>
    <message>
        <source>Check before import</source>
        <translation>导入前检查</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>文件：%1</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>工作表：</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>编码：</translation>
    </message>
    <message>
        <source>Delimiter:</source>
        <translation>分隔符：</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>逗号</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>制表符</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>分号</translation>
    </message>
    <message>
        <source>Vertical bar |</source>
        <translation>竖线 |</translation>
    </message>
    <message>
        <source>None (one column)</source>
        <translation>无（整行一列）</translation>
    </message>
    <message>
        <source>First row is a header</source>
        <translation>第一行是标题</translation>
    </message>
    <message>
        <source>Show as:</source>
        <translation>显示为：</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>列</translation>
    </message>
    <message>
        <source>Sample: %1</source>
        <translation>示例：%1</translation>
    </message>
    <message>
        <source>  ·  </source>
        <translation>  ·  </translation>
    </message>
    <message>
        <source>Writing %v of %m…</source>
        <translation>正在写入 %v / %m…</translation>
    </message>
    <message>
        <source>Import cancelled: nothing was written.</source>
        <translation>导入已取消，未写入任何内容。</translation>
    </message>
    <message>
        <source>Import completed!</source>
        <translation>导入完成！</translation>
    </message>
    <message>
        <source>named in the photo column</source>
        <translation>由照片列指明</translation>
    </message>
    <message>
        <source>named after the employee id</source>
        <translation>以工号命名</translation>
    </message>
    <message>
        <source>named after the name</source>
        <translation>以姓名命名</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>选择…</translation>
    </message>
    <message>
        <source>Pictures:</source>
        <translation>照片：</translation>
    </message>
    <message>
        <source>in</source>
        <translation>位于</translation>
    </message>
    <message>
        <source>Folder of the pictures</source>
        <translation>照片所在文件夹</translation>
    </message>
    <message>
        <source>Reading the pictures…</source>
        <translation>正在读取照片…</translation>
    </message>
    <message>
        <source>Picture %v of %m…</source>
        <translation>第 %v 张，共 %m 张…</translation>
    </message>
</context>
<context>
    <name>StaffImportSession</name>
    <message>
        <source>The list has no rows.</source>
        <translation>名单中没有任何行。</translation>
    </message>
    <message>
        <source>Choose the column that holds the names.</source>
        <translation>请选择姓名所在的列。</translation>
    </message>
    <message>
        <source>&quot;Show as&quot; names no field: use {name}, {id}, {group} or {phone}.</source>
        <translation>“显示为”中没有字段：请使用 {name}、{id}、{group} 或 {phone}。</translation>
    </message>
    <message>
        <source>Nothing to add or update.</source>
        <translation>没有要添加或更新的内容。</translation>
    </message>
    <message>
        <source>Choose where the pictures are.</source>
        <translation>请选择照片所在位置。</translation>
    </message>
</context>
<context>
    <name>StaffListFile</name>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>文件 %1 不存在。</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>无法读取文件 %1：%2</translation>
    </message>
</context>
<context>
    <name>StaffPhotoMatchText</name>
    <message>
        <source>Photo folder does not exist: %1</source>
        <translation>照片文件夹不存在：%1</translation>
    </message>
    <message numerus="yes">
        <source>%n with a photo</source>
        <translation>
            <numerusform>有照片 %n 人</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (row %2)</source>
        <extracomment>A photo file the list names and its row.</extracomment>
        <translation>%1（第 %2 行）</translation>
    </message>
    <message numerus="yes">
        <source>%n photo file(s) not found, not added: %1</source>
        <translation>
            <numerusform>%n 个照片文件找不到，未导入：%1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) in the folder fit nobody on the list: %1</source>
        <translation>
            <numerusform>文件夹中 %n 张照片对不上名单中的人：%1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s) of the library are on no list and stay as they are</source>
        <translation>
            <numerusform>照片库中 %n 张照片不在任何名单中，保持不变</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n without a photo, not added (row(s) %1)</source>
        <translation>
            <numerusform>没有照片 %n 人，未导入（第 %1 行）</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>, …</source>
        <translation>……</translation>
    </message>
    <message numerus="yes">
        <source>%1 fits %n people, not used</source>
        <extracomment>%1 a picture&apos;s file name; it is given to nobody.</extracomment>
        <translation>
            <numerusform>%1 对应 %n 个人，不使用</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 fits %n people, not used (rows %2)</source>
        <extracomment>%1 a picture&apos;s file name, %2 the rows of the people it fits; it is given to nobody.</extracomment>
        <translation>
            <numerusform>%1 对应 %n 个人，不使用（第 %2 行）</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StageRemotes</name>
    <message>
        <source>Phone control is off: the port %1 cannot be used (%2). Choose another port under Options, &quot;Draw with your mobile phone&quot;, then open the stage again.</source>
        <translation>手机遥控已关闭：端口 %1 无法使用（%2）。请在选项的“用手机抽奖”中换一个端口，然后重新打开抽奖窗口。</translation>
    </message>
    <message>
        <source>%1: not an address or range, ignored: %2</source>
        <translation>%1：不是地址或网段，已忽略：%2</translation>
    </message>
    <message>
        <source>The browser remote is off: the port %1 cannot be used (%2). Choose another port (%3 in prize.ini), then open the stage again.</source>
        <translation>浏览器遥控已关闭：端口 %1 无法使用（%2）。请换一个端口（prize.ini 中的 %3），然后重新打开抽奖窗口。</translation>
    </message>
</context>
<context>
    <name>StageTextView</name>
    <message>
        <source>void</source>
        <translation>作废</translation>
    </message>
</context>
<context>
    <name>StageTitle</name>
    <message>
        <source>Tip: Hold down the left mouse button to drag; click the right mouse button to pop up the settings menu.</source>
        <translation>提示：按住鼠标左键可拖动；点击鼠标右键弹出设置菜单。</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Modify content</source>
        <translation>修改内容</translation>
    </message>
    <message>
        <source>Modify Content</source>
        <translation>修改内容</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
</context>
<context>
    <name>StageToolbar</name>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Initialization</source>
        <translation>初始化</translation>
    </message>
    <message>
        <source>Winners</source>
        <translation>中奖名单</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Connect to an Android Phone</source>
        <translation>连接安卓手机</translation>
    </message>
    <message>
        <source>Close this window.</source>
        <translation>关闭此窗口。</translation>
    </message>
    <message>
        <source>Press Enter Key to Start Drawing</source>
        <translation>按回车键开始抽奖</translation>
    </message>
    <message>
        <source>Number of lottery winners per draw</source>
        <translation>每次抽取的中奖人数</translation>
    </message>
    <message>
        <source>Photo scroll interval adjustment</source>
        <translation>照片滚动间隔调整</translation>
    </message>
    <message>
        <source>This is Award Level. Please set it up and draw again.</source>
        <translation>这是奖项等级，请设置好后再抽奖。</translation>
    </message>
    <message>
        <source>Award Level</source>
        <translation>奖项等级</translation>
    </message>
    <message>
        <source>After a draw, press V to void one of the winners just revealed.</source>
        <translation>抽奖后按 V 键可作废刚刚揭晓的某位中奖者。</translation>
    </message>
</context>
<context>
    <name>StageWindow</name>
    <message>
        <source>Redraw %1 place(s) of %2: clear the screen and draw.</source>
        <translation>补抽%2的 %1 个名额：请清屏后抽奖。</translation>
    </message>
    <message>
        <source>Initialization will completely restart the lucky draw.</source>
        <translation>初始化将完全重新开始抽奖。</translation>
    </message>
    <message>
        <source>The winning information will also be cleared!!</source>
        <translation>中奖信息也将被清除！！</translation>
    </message>
    <message>
        <source> Continue?</source>
        <translation> 是否继续？</translation>
    </message>
    <message>
        <source>No help document was found!</source>
        <translation>没有找到帮助文档！</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Show Toolbar</source>
        <translation>显示工具栏</translation>
    </message>
    <message>
        <source>Show Title</source>
        <translation>显示标题</translation>
    </message>
    <message>
        <source>Show Subtitle 1</source>
        <translation>显示副标题1</translation>
    </message>
    <message>
        <source>Show Subtitle 2</source>
        <translation>显示副标题2</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <source>Show the stage on</source>
        <translation>舞台显示于</translation>
    </message>
    <message>
        <source>Tip: in full-screen mode, press Enter to clear the screen and start the next draw.</source>
        <translation>提示：全屏模式下,按回车键清空屏幕并开始下一次抽奖。</translation>
    </message>
    <message>
        <source>Check-in…</source>
        <translation>签到…</translation>
    </message>
</context>
<context>
    <name>StartScreen</name>
    <message>
        <source>Read Ini File Failure!</source>
        <translation>读取配置文件失败！</translation>
    </message>
    <message>
        <source>Customize your lucky draw   </source>
        <translation>定制您的抽奖</translation>
    </message>
    <message>
        <source>Used for setting background image, music, importing lottery photos, etc.</source>
        <translation>用于设置背景图片、音乐，导入抽奖照片等。</translation>
    </message>
    <message>
        <source>Start a new lucky draw        </source>
        <translation>开始新的抽奖</translation>
    </message>
    <message>
        <source>Start a new raffle</source>
        <translation>开始一次新的抽奖</translation>
    </message>
    <message>
        <source>Continue the last lucky draw</source>
        <translation>继续上次的抽奖</translation>
    </message>
    <message>
        <source>Continue the last unfinished lottery draw</source>
        <translation>继续上次未完成的抽奖</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>使用说明</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>A new lucky draw is about to start. All the winning information will be cleared!</source>
        <translation>即将开始新的抽奖，所有中奖信息都将被清除！</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>是否继续？</translation>
    </message>
    <message>
        <source>No help file found!</source>
        <translation>没有找到帮助文件！</translation>
    </message>
</context>
<context>
    <name>StopRecording</name>
    <message>
        <source>An entry on screen is no longer in the draw (it was changed elsewhere).</source>
        <translation>屏幕上的某一条已不在抽奖范围内（已在别处被修改）。</translation>
    </message>
</context>
<context>
    <name>StoreMessages</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>StoreQuery</name>
    <message>
        <source>The database file %1 is read-only: the program cannot record anything in it. Make the file writable for this user.</source>
        <translation>数据库文件 %1 是只读的：程序无法在其中记录任何内容。请让当前用户可以写入该文件。</translation>
    </message>
    <message>
        <source>The folder %1 is not writable: the database file %2 needs to keep its working files there. Make the folder writable for this user.</source>
        <translation>文件夹 %1 不可写：数据库文件 %2 需要在其中存放工作文件。请让当前用户可以写入该文件夹。</translation>
    </message>
    <message>
        <source>The database file %1 cannot be opened: %2</source>
        <translation>无法打开数据库文件 %1：%2</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read: %2</source>
        <translation>无法读取数据库文件 %1：%2</translation>
    </message>
    <message>
        <source>The database file %1 is damaged: %2</source>
        <translation>数据库文件 %1 已损坏：%2</translation>
    </message>
    <message>
        <source>The database file %1 was made by a newer version of the program (schema %2; this program knows up to %3).</source>
        <translation>数据库文件 %1 由更新版本的程序创建（结构版本 %2；本程序最高支持 %3）。</translation>
    </message>
    <message>
        <source>The file %1 is a database, but not a draw database of this program.</source>
        <translation>文件 %1 是数据库，但不是本程序的抽奖数据库。</translation>
    </message>
    <message>
        <source>The database file %1 could not be brought up to date: %2</source>
        <translation>无法升级数据库文件 %1：%2</translation>
    </message>
    <message>
        <source>No database file has been opened.</source>
        <translation>尚未打开数据库文件。</translation>
    </message>
    <message>
        <source>No transaction is open.</source>
        <translation>没有打开的事务。</translation>
    </message>
    <message>
        <source>The database gave no change counters.</source>
        <translation>数据库没有返回修改计数。</translation>
    </message>
</context>
<context>
    <name>SylkWriter</name>
    <message>
        <source>Cannot write the file %1: %2</source>
        <translation>无法写入文件 %1：%2</translation>
    </message>
</context>
<context>
    <name>TableToolbar</name>
    <message>
        <source>First record</source>
        <translation>第一条记录</translation>
    </message>
    <message>
        <source>Prior record</source>
        <translation>上一条记录</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>下一条记录</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>最后一条记录</translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation>插入记录</translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation>删除记录</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>编辑记录</translation>
    </message>
    <message>
        <source>Post edit</source>
        <translation>保存修改</translation>
    </message>
    <message>
        <source>Cancel edit</source>
        <translation>取消修改</translation>
    </message>
    <message>
        <source>Refresh data</source>
        <translation>刷新数据</translation>
    </message>
</context>
<context>
    <name>TextCommands</name>
    <message>
        <source>usage: import-texts FILE</source>
        <translation>用法：import-texts FILE</translation>
    </message>
    <message>
        <source>usage: generate-texts PREFIX FROM TO</source>
        <translation>用法：generate-texts PREFIX FROM TO</translation>
    </message>
    <message>
        <source>FROM and TO must be numbers.</source>
        <translation>FROM 和 TO 必须是数字。</translation>
    </message>
    <message>
        <source>usage: empty-texts</source>
        <translation>用法：empty-texts</translation>
    </message>
    <message>
        <source>add each line of the text file as a text entry, skipping texts already present</source>
        <translation>把文本文件 FILE 的每一行添加为一条抽奖文字，跳过已有的文字</translation>
    </message>
    <message>
        <source>add PREFIX followed by each number from FROM to TO (a span of at most 10000), skipping texts already present</source>
        <translation>添加 PREFIX 加上从 FROM 到 TO 的每个数字（跨度最多 10000），跳过已有的文字</translation>
    </message>
    <message>
        <source>delete every text entry, drawn winners included</source>
        <translation>删除全部抽奖文字，包括已中奖的</translation>
    </message>
</context>
<context>
    <name>TextEntries</name>
    <message>
        <source>The span between start and stop numbers is too large, which will take too much time. Please reduce the span generated each time.</source>
        <translation>起止数字的跨度太大，将耗费太多时间。请减小每次生成的跨度。</translation>
    </message>
    <message>
        <source>finished!</source>
        <translation>完成！</translation>
    </message>
    <message>
        <source>file does not exist!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>Import completed!</source>
        <translation>导入完成！</translation>
    </message>
    <message>
        <source>Empty finished!</source>
        <translation>清空完成！</translation>
    </message>
    <message>
        <source>No entries were added.</source>
        <translation>没有添加任何条目。</translation>
    </message>
    <message>
        <source>Entries added: %1, skipped (already present): %2.</source>
        <translation>已添加条目：%1，已跳过（已存在）：%2。</translation>
    </message>
    <message>
        <source>Entries added: %1, skipped (already present): %2. Read as %3.</source>
        <translation>已添加条目：%1，已跳过（已存在）：%2。按 %3 编码读取。</translation>
    </message>
</context>
<context>
    <name>TextEntriesPanel</name>
    <message>
        <source>Automatic generation</source>
        <translation>自动生成</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>prefix</source>
        <translation>前缀</translation>
    </message>
    <message>
        <source>from</source>
        <translation>从</translation>
    </message>
    <message>
        <source>to</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Import from a text file (one line for each lottery number or name in the text file is required)</source>
        <translation>从文本文件导入（文本文件中每个抽奖号码或姓名占一行）</translation>
    </message>
    <message>
        <source>Select the text file to import</source>
        <translation>选择要导入的文本文件</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Location of text file</source>
        <translation>文本文件位置</translation>
    </message>
    <message>
        <source>Tip:you can add  ,modify  and delete lottery text  directly here.</source>
        <translation>提示：可以直接在这里添加、修改和删除抽奖文字。</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Lucky Draw Text</source>
        <translation>抽奖文字</translation>
    </message>
    <message>
        <source>Award Level</source>
        <translation>奖项等级</translation>
    </message>
    <message>
        <source>Import staff list…</source>
        <translation>导入人员名单…</translation>
    </message>
    <message>
        <source>A spreadsheet or CSV with names, employee ids and departments</source>
        <translation>包含姓名、工号和部门的电子表格或 CSV 文件</translation>
    </message>
    <message>
        <source>All files (*.txt *.csv *.xlsx *.xls *.ods)</source>
        <translation>所有文件 (*.txt *.csv *.xlsx *.xls *.ods)</translation>
    </message>
    <message>
        <source>Import staff list</source>
        <translation>导入人员名单</translation>
    </message>
    <message>
        <source>Staff lists (*.xlsx *.xls *.ods *.csv *.txt)</source>
        <translation>人员名单 (*.xlsx *.xls *.ods *.csv *.txt)</translation>
    </message>
</context>
<context>
    <name>TextFileDecoder</name>
    <message>
        <source>%1 is a spreadsheet or another office file, not a text file.</source>
        <translation>%1 是电子表格或其他办公文件，不是文本文件。</translation>
    </message>
    <message>
        <source>%1 is a formatted document (a web page, XML or rich text), not a plain text file.</source>
        <translation>%1 是带格式的文档（网页、XML 或 RTF），不是纯文本文件。</translation>
    </message>
    <message>
        <source>%1 is not a text file: it holds binary data.</source>
        <translation>%1 不是文本文件：其中含有二进制数据。</translation>
    </message>
    <message>
        <source>Nothing was added. To import a spreadsheet here, save its column of names as a text file first (CSV or Unicode text, one name per line).</source>
        <translation>没有添加任何内容。要在这里导入电子表格，请先把姓名那一列另存为文本文件（CSV 或 Unicode 文本，每行一个姓名）。</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>Two sentences in a row: Chinese puts no blank between them.</extracomment>
        <translation>%1%2</translation>
    </message>
</context>
<context>
    <name>TextPresetDialog</name>
    <message>
        <source>Note: The winners can be pre-set here, and special attention should be paid to: in order to ensure that the person you designate does not win the prize at other prize levels, please do not put the text you designate in the normal list of lottery winners. Otherwise, your designated personnel will participate in any Award-level random lottery, once the award is won, your designation will be invalid. Because each person in this system can only win a prize once.</source>
        <translation>注意：可以在这里预设中奖者，需特别注意：为确保您指定的人不在其他奖项中中奖，请不要把指定的文字放入普通抽奖名单。否则您指定的人员会参加每个奖项的随机抽奖，一旦中奖，您的指定即失效。因为本系统中每人只能中奖一次。</translation>
    </message>
    <message>
        <source>Pre-set winning text</source>
        <translation>预设中奖文字</translation>
    </message>
    <message>
        <source>Preset the winning level</source>
        <translation>预设中奖等级</translation>
    </message>
    <message>
        <source>Pre-established list of winners:</source>
        <translation>已预设的中奖名单：</translation>
    </message>
    <message>
        <source>Tip: Click the minus sign to delete a record</source>
        <translation>提示：点击减号删除记录</translation>
    </message>
    <message>
        <source>Award level (please set it before drawing)</source>
        <translation>奖项等级(请设置后再抽奖)</translation>
    </message>
    <message>
        <source>Winning text</source>
        <translation>中奖文字</translation>
    </message>
    <message>
        <source>Winning level</source>
        <translation>中奖等级</translation>
    </message>
</context>
<context>
    <name>TextWinnersWindow</name>
    <message>
        <source>Winners</source>
        <translation>中奖名单</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>导出(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>打印(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Winners</source>
        <translation>中奖名单(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>统计(&amp;S)</translation>
    </message>
    <message>
        <source>Void…</source>
        <translation>作废…</translation>
    </message>
    <message>
        <source>Undo void</source>
        <translation>撤销作废</translation>
    </message>
    <message>
        <source>Audit sheet…</source>
        <translation>审计表…</translation>
    </message>
    <message>
        <source>Export voided winners too</source>
        <translation>同时导出已作废的中奖者</translation>
    </message>
    <message>
        <source>Winner</source>
        <translation>中奖者</translation>
    </message>
    <message>
        <source>Award level</source>
        <translation>奖项等级</translation>
    </message>
    <message>
        <source>void</source>
        <translation>作废</translation>
    </message>
    <message>
        <source>count</source>
        <translation>人数</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Excel files (*.xls)</source>
        <translation>表格文件 (*.xls)</translation>
    </message>
    <message>
        <source>winners</source>
        <translation>中奖名单</translation>
    </message>
    <message>
        <source>winner</source>
        <translation>中奖者</translation>
    </message>
    <message>
        <source>prize</source>
        <translation>奖项</translation>
    </message>
</context>
<context>
    <name>TitleBoard</name>
    <message>
        <source>Main Title</source>
        <translation>主标题</translation>
    </message>
    <message>
        <source>Please enter the main title</source>
        <translation>请输入主标题</translation>
    </message>
    <message>
        <source>Subtitle 1</source>
        <translation>副标题1</translation>
    </message>
    <message>
        <source>Please enter the subtitle 1</source>
        <translation>请输入副标题1</translation>
    </message>
    <message>
        <source>Subtitle 2</source>
        <translation>副标题2</translation>
    </message>
    <message>
        <source>Please enter the subtitle 2</source>
        <translation>请输入副标题2</translation>
    </message>
</context>
<context>
    <name>Uno</name>
    <message>
        <source>The spreadsheet application reported an error.</source>
        <translation>电子表格程序报告了一个错误。</translation>
    </message>
</context>
<context>
    <name>VoidMessages</name>
    <message>
        <source>This entry is not a winner: there is nothing to void.</source>
        <translation>该条目不是中奖者，无需作废。</translation>
    </message>
    <message>
        <source>This winner is already voided.</source>
        <translation>该中奖者已经作废。</translation>
    </message>
    <message>
        <source>This winner is not voided: there is nothing to undo.</source>
        <translation>该中奖者未作废，无需撤销。</translation>
    </message>
    <message>
        <source>A later draw has filled this winner&apos;s place: the void can no longer be undone.</source>
        <translation>之后的抽奖已补上该中奖者的名额，无法再撤销作废。</translation>
    </message>
</context>
<context>
    <name>WebRemote</name>
    <message>
        <source>too many pages are connected</source>
        <translation>已连接的页面过多</translation>
    </message>
    <message>
        <source>A browser at %1 offered a wrong key for the remote.</source>
        <translation>%1 处的浏览器向遥控提供了错误的密钥。</translation>
    </message>
    <message>
        <source>%1 wrong keys from %2 within a minute: its next tries wait %3 s each.</source>
        <translation>一分钟内来自 %2 的错误密钥已达 %1 次：之后的每次尝试都要等待 %3 秒。</translation>
    </message>
</context>
<context>
    <name>WinnerFieldColumns</name>
    <message>
        <source>Employee ID</source>
        <translation>工号</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>部门</translation>
    </message>
</context>
<context>
    <name>WinnerVoidPrompt</name>
    <message>
        <source>Void</source>
        <translation>作废</translation>
    </message>
    <message>
        <source>voided</source>
        <translation>已作废</translation>
    </message>
    <message>
        <source>voided: %1</source>
        <translation>已作废：%1</translation>
    </message>
    <message>
        <source>Reason (absent, ineligible, declined or your own words; may be left empty):</source>
        <translation>原因（缺席、不符合资格、放弃，或自行填写；可以留空）：</translation>
    </message>
</context>
<context>
    <name>WinnersCommands</name>
    <message>
        <source>usage: morvestalinque winners [--mode photo|text] [--voided]</source>
        <translation>用法：morvestalinque winners [--mode photo|text] [--voided]</translation>
    </message>
    <message>
        <source>unknown mode %1: use photo or text</source>
        <translation>未知模式 %1：请用 photo 或 text</translation>
    </message>
    <message>
        <source>print the winners, one per line: award level, name or text, file (photos only), employee id, group (tab-separated, empty where a winner has none, ordered by award level; the configured mode by default); --voided adds the voided winners, marked &quot;voided&quot; at the end</source>
        <translation>输出中奖者，每行一位：奖项等级、姓名或文字、文件（仅照片）、工号、部门（以制表符分隔，没有的项为空，按奖项等级排序；默认为设置中的模式）；--voided 同时输出已作废的中奖者，行末标记“voided”</translation>
    </message>
</context>
<context>
    <name>WorkbookFiles</name>
    <message>
        <source>The office cannot be started.</source>
        <translation>无法启动电子表格程序。</translation>
    </message>
</context>
</TS>
