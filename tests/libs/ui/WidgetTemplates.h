// Small widget templates for the UI tests, so the tests do not depend on the game's art.
#pragma once

#include <string>

namespace luTest {

/// Buttons, a panel, a popup dialog, a tooltip and a fade message.
inline const char* const WIDGET_LIBRARY = R"(<library>
  <template name="TestButton">
    <shape name="bg"><rect w="100" h="40" fill="#336699"/></shape>
    <text name="textField_label" x="10" y="5" w="60" h="30" text="Label"/>
    <clip name="mc_selected" x="75" y="10"><shape name="tick"><rect w="20" h="20" fill="#00ff00"/></shape></clip>
    <timeline frames="3">
      <frame n="1" label="up"/>
      <frame n="2" label="down"/>
      <frame n="3" label="over"/>
    </timeline>
  </template>
  <template name="TestBareButton">
    <shape name="bg"><rect w="100" h="40" fill="#993366"/></shape>
    <timeline frames="2">
      <frame n="1" label="up"/>
      <frame n="2" label="down"/>
    </timeline>
  </template>
  <template name="TestPanel">
    <shape name="bg"><rect w="600" h="400" fill="#eeeeee"/></shape>
    <instance name="btn_yes" template="TestButton" x="50" y="50"/>
    <instance name="btn_bare" template="TestBareButton" x="250" y="50"/>
  </template>
  <template name="TestPopupDialog">
    <shape name="bg"><rect w="400" h="300" fill="#ffffff"/></shape>
    <text name="textField_title" x="20" y="20" w="300" h="30" text="Template title"/>
    <text name="textField_message" x="20" y="60" w="360" h="100" text="Template message"/>
    <instance name="btn_yes" template="TestButton" x="40" y="220"/>
    <instance name="btn_ok" template="TestButton" x="150" y="220"/>
    <instance name="btn_no" template="TestButton" x="260" y="220"/>
    <instance name="btn_close" template="TestBareButton" x="340" y="0" scale="0.5"/>
  </template>
  <template name="TestOkOnlyDialog">
    <shape name="bg"><rect w="400" h="300" fill="#ffffff"/></shape>
    <text name="textField_title" x="20" y="20" w="300" h="30"/>
    <text name="textField_message" x="20" y="60" w="360" h="100"/>
    <instance name="btn_ok" template="TestButton" x="150" y="220"/>
  </template>
  <template name="TestTooltip">
    <shape name="bg"><rect w="200" h="100" fill="#ffffcc"/></shape>
    <instance name="btn_close" template="TestBareButton" x="150" y="0" scale="0.5"/>
    <timeline frames="8"/>
  </template>
  <template name="TestFadeMessage">
    <shape name="bg"><rect w="300" h="60" fill="#000000"/></shape>
    <text name="textField_message" x="10" y="10" w="280" h="40"/>
  </template>
  <template name="TestScreen">
    <shape name="bg"><rect w="1067" h="720" fill="#202020"/></shape>
    <timeline frames="4"/>
  </template>
</library>)";

/// A slider whose bar is `barWidth` wide, with the thumb at the bar's left end.
inline std::string sliderLibrary(const std::string& name, int barWidth, bool withValueField = true) {
    // The width is needed as text because it is spliced into the markup below. With a barWidth of
    // 200 the bar's rect gets w="200" and, as it sets no x, starts at its clip's own origin. Its y
    // of -2 and height of 4 centre the line on that origin.
    std::string w = std::to_string(barWidth);
    // A raw literal ends at the first )" it meets, so in w=")" the first quote belongs to the XML
    // and the rest closes the literal. The name goes in unescaped and must therefore be valid
    // inside an XML attribute. The knob's rect runs from -10 to 10, which puts the thumb's origin
    // in its middle. The value field starts 20 past the bar's end, at x 220 for a bar of 200. The
    // brackets around the conditional are needed because + binds tighter than ?:, and without the
    // field an empty string is joined in, so the template holds just the bar and the thumb.
    return R"(<library>
  <template name=")" + name + R"(">
    <clip name="mc_bar"><shape name="line"><rect y="-2" w=")" + w + R"(" h="4" fill="#888888"/></shape></clip>
    <clip name="mc_thumb"><shape name="knob"><rect x="-10" y="-10" w="20" h="20" fill="#ff0000"/></shape></clip>
    )" + (withValueField ? R"(<text name="textField_value" x=")" + std::to_string(barWidth + 20) +
                               R"(" y="-10" w="50" h="20"/>)"
                         : std::string()) +
           R"(
  </template>
</library>)";
}

}  // namespace luTest
