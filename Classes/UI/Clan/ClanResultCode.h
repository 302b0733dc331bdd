#pragma once

#include <jansson.h>

#include <string>

// The notices of failed clan replies, by the reply's "code". Each table ends with the reply's
// own "err" text for an unlisted code; without one the general failure text stands.
enum class ClanResultTable {
    Window,      // every reply of the clan window's pages
    JoinRow,     // a join from the clan list
    HeaderJoin,  // a join from a clan's info page
};

std::string ClanResultCode(ClanResultTable table, const json_t& reply);
// The text every table falls back to.
extern const char* const kClanFailureText;

// A one-button notice ("确定") with the text, which the dialog copies; no callbacks.
void showClanNotice(const std::string& text);
