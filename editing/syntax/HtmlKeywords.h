#pragma once

#include <span>
#include <string_view>

// The words of HTML that the markup highlighters share (HTML, PHP and ASP; the entities also SGML
// and XML), compared in any case.

// Tag names: 93 words.
std::span<const std::string_view> HtmlTagNames();
// Attribute names: 122 words.
std::span<const std::string_view> HtmlAttributeNames();
// Character entity names, without "&" and ";": the Latin-1 ones and quot, amp, lt, gt; 100 words.
std::span<const std::string_view> HtmlEntityNames();
