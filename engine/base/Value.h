#pragma once

#include <string>
#include <utility>

#include "engine/base/Object.h"

namespace eng {

// Text conversions shared by the boxed String, the containers' typed lookups and the
// key-value store. They follow the C library's atoi/atof so configuration files read the
// way they always have.

// Leading blanks skipped, optional sign, decimal digits, the rest ignored; 0 without
// digits. Values beyond the int range saturate instead of wrapping.
int textToInt(const std::string& text);
// False for "", "0" and "false"; true for anything else.
bool textToBool(const std::string& text);
// Like atof: the longest leading number, 0 when there is none.
double textToDouble(const std::string& text);
float textToFloat(const std::string& text);

// Boxed scalars, so plain values can live in arrays, dictionaries and callbacks. They are
// immutable, which lets deep copies of containers share them.

class Integer : public Object {
public:
    static Integer* create(int value);
    int value() const { return value_; }

private:
    explicit Integer(int value) : value_(value) {}
    const int value_;
};

class Bool : public Object {
public:
    static Bool* create(bool value);
    bool value() const { return value_; }

private:
    explicit Bool(bool value) : value_(value) {}
    const bool value_;
};

class Float : public Object {
public:
    static Float* create(float value);
    float value() const { return value_; }

private:
    explicit Float(float value) : value_(value) {}
    const float value_;
};

class Double : public Object {
public:
    static Double* create(double value);
    double value() const { return value_; }

private:
    explicit Double(double value) : value_(value) {}
    const double value_;
};

// Every scalar read from a property list is one of these; the typed reads convert on demand.
class String : public Object {
public:
    static String* create(std::string text);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& text() const { return text_; }
    int intValue() const { return textToInt(text_); }
    bool boolValue() const { return textToBool(text_); }
    float floatValue() const { return textToFloat(text_); }
    double doubleValue() const { return textToDouble(text_); }

private:
    explicit String(std::string text) : text_(std::move(text)) {}
    const std::string text_;
};

} // namespace eng
