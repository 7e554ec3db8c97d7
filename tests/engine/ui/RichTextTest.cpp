/*
 * Checks the exact styled text that RichText makes from markup, and the escaping of text put into
 * it.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using engine::ui::RichText;

TEST(RichTextTest, ConvertsOurTagsAndShowsEverythingElseLiterally) {
  // Alpha moves from the end to the front: #ff000080 becomes #80ff0000. An unknown colour leaves
  // both of its tags literal, and an entity already written stays as it is while a bare ampersand
  // is escaped.
  const struct {
    const char* markup;
    const char* styled;
  } cases[] = {
      {"plain", "plain"},
      {"<b>bold</b> and <i>it</i>", "<b>bold</b> and <i>it</i>"},
      {"<color=#ff0000>red</color>", "<font color=\"#ff0000\">red</font>"},
      {"<color=#ff000080>half</color>", "<font color=\"#80ff0000\">half</font>"},
      {"<color=blue>x</color>", "<font color=\"#0000ff\">x</font>"},
      {"<color=nonsense>x</color>", "&lt;color=nonsense&gt;x&lt;/color&gt;"},
      {"stray</b>", "stray&lt;/b&gt;"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"<img src=x>", "&lt;img src=x&gt;"},
      {"a < b > c", "a &lt; b &gt; c"},
      {"line\nbreak", "line<br>break"},
      {"fish &amp; chips & peas", "fish &amp; chips &amp; peas"},
      {"<b><i>mis-nested</b></i>", "<b><i>mis-nested</b></i>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RichText::ToStyledText(QString::fromUtf8(c.markup)), QString::fromUtf8(c.styled)) << c.markup;
}

TEST(RichTextTest, EscapedUserTextCannotInjectTags) {
  // Holds a tag and an entity. Escaping the ampersand too turns &lt; into &amp;lt;, so the name
  // shows as typed.
  const QString name = "<b>boss</b> &lt;i&gt;";
  const QString styled = RichText::ToStyledText("Hello <i>" + RichText::Escape(name) + "</i>");
  EXPECT_EQ(styled, "Hello <i>&lt;b&gt;boss&lt;/b&gt; &amp;lt;i&amp;gt;</i>");
}
