/*
 * Turns a store's JSON text into entries while it is being parsed, so that what came before a
 * break is kept. The parser reports each token to SalvagingHandler, which tracks how deep it is,
 * checks values against the section they stand in and holds each good one back until the next key
 * or the section's end shows it was complete. A malformed entry is skipped and parsing goes on;
 * broken syntax, excessive nesting or a top level that is not an object stops it. Read then hands
 * the handler's findings to StoreCodec::Decode, which judges whether the text is intact.
 */
#include "engine/storage/StoreTextReader.h"

#include "engine/storage/StoreCodec.h"
#include "engine/storage/StoreSections.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>

namespace engine {

namespace {

using StoreSections::Section;
using StoreSections::SectionFromName;
using StoreSections::VersionKey;

// JSON has no NaN or infinity, so the writer puts those in strings.
std::optional<float> SpecialFloat(std::string_view text) {
    // The match is exact, so "nan" or "inf" is refused.
    if (text == "NaN") {
        return NAN;
    }
    if (text == "Infinity") {
        return INFINITY;
    }
    if (text == "-Infinity") {
        return -INFINITY;
    }
    return std::nullopt;
}

// A number or special-float string as the reader met it.
struct Number {
    // When true, integer holds the exact value; otherwise real is the one to use. AsInt and
    // AsFloat test this first.
    bool integral = false;
    int64_t integer = 0;
    double real = 0.0;
};

// Gives a value only when nothing is lost: 3 and 3.0 both give 3, while 2.5, 3000000000 and NaN
// give nothing.
std::optional<int> AsInt(const Number& number) {
    if (number.integral) {
        if (number.integer < INT_MIN || number.integer > INT_MAX) {
            return std::nullopt;
        }
        return static_cast<int>(number.integer);
    }
    // Hand-edited files may say 3.0 for 3.
    if (std::isfinite(number.real) && std::floor(number.real) == number.real && number.real >= INT_MIN &&
        number.real <= INT_MAX) {
        return static_cast<int>(number.real);
    }
    return std::nullopt;
}

std::optional<float> AsFloat(const Number& number) {
    if (number.integral) {
        return static_cast<float>(number.integer);
    }
    // NaN and infinity come from the special strings and pass through, whereas a finite number too
    // large for a float, such as 1e39, is refused below instead of turning into infinity.
    if (std::isnan(number.real) || std::isinf(number.real)) {
        return static_cast<float>(number.real);
    }
    // Past this a double no longer rounds to a finite float (FLT_MAX plus half its last step).
    const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    if (!(std::fabs(number.real) < limit)) {
        return std::nullopt;
    }
    return static_cast<float>(number.real);
}

// The JSON events of a store's text, turned into entries as StoreTextReader describes.
class SalvagingHandler final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit SalvagingHandler(StoreDecodeResult& result) : _result(result) {}

    bool Complete() const { return _complete; }
    // The store's format version, or 0 when the file names none.
    int Version() const { return _version; }
    bool SawSection() const { return _sawSection; }
    bool SawForeign() const { return _sawForeign; }

    bool null() override { return Scalar(std::nullopt, nullptr); }
    bool boolean(bool) override { return Scalar(std::nullopt, nullptr); }
    bool number_integer(number_integer_t value) override { return Scalar(Number{true, value, 0.0}, nullptr); }
    // The parser reports whole numbers without a minus sign here, so an ordinary 5 takes this
    // path. A value above INT64_MAX travels as a double instead: a float entry can still take it,
    // and AsInt refuses it as out of range.
    bool number_unsigned(number_unsigned_t value) override {
        const bool fits = value <= static_cast<number_unsigned_t>(INT64_MAX);
        return Scalar(Number{fits, fits ? static_cast<int64_t>(value) : 0, static_cast<double>(value)},
                      nullptr);
    }
    bool number_float(number_float_t value, const string_t&) override {
        return Scalar(Number{false, 0, value}, nullptr);
    }
    bool string(string_t& value) override { return Scalar(std::nullopt, &value); }
    bool binary(binary_t&) override { return Scalar(std::nullopt, nullptr); }

    bool start_object(std::size_t) override {
        if (TooDeep()) {
            return false;
        }
        // Noted even for an empty section: "ints": {} is enough for Decode to recognise a store
        // that names no version.
        if (_depth == 1 && _skip == 0 && SectionFromName(_sectionKey) != Section::Unknown) {
            _sawSection = true;
        }
        // The container that starts a skip and those nested in it are counted in _skip, not
        // _depth. When the matching ends bring _skip back to 0, reading resumes at the same depth.
        if (_skip > 0 || StartsSkippedContainer(false)) {
            ++_skip;
            return true;
        }
        if (_depth == 1) {
            _section = SectionFromName(_sectionKey);
        }
        ++_depth;
        return true;
    }

    bool end_object() override {
        if (_skip > 0) {
            --_skip;
            return true;
        }
        // The last entry of a section has no following key to commit it, so the closing brace
        // does.
        if (_depth == 2) {
            CommitPending();
            _section = Section::None;
        } else if (_depth == 1) {
            // The outermost brace has closed; a text cut off earlier never gets here.
            _complete = true;
        }
        --_depth;
        return true;
    }

    bool start_array(std::size_t) override {
        if (TooDeep()) {
            return false;
        }
        // Returning false stops the parser at once.
        if (_depth == 0) {
            Problem("the file is not a JSON object");
            return false;
        }
        if (_skip > 0 || StartsSkippedContainer(true)) {
            ++_skip;
            return true;
        }
        _elements.clear();
        _elementsValid = true;
        ++_depth;
        return true;
    }

    bool end_array() override {
        if (_skip > 0) {
            --_skip;
            return true;
        }
        --_depth;
        FinishArray();
        return true;
    }

    bool key(string_t& value) override {
        if (_skip > 0) {
            return true;
        }
        if (_depth == 1) {
            _sectionKey = value;
            if (value != VersionKey && SectionFromName(value) == Section::Unknown) {
                _sawForeign = true;
            }
        } else if (_depth == 2) {
            // Must come before _entryKey changes hands. Waiting for the next key guards against a
            // cut value: if 1234 was cut to "coins": 12, the parser still reports 12, but the
            // error that follows leaves it uncommitted and the backup can supply the entry.
            CommitPending();
            _entryKey = value;
        }
        return true;
    }

    // Returning false ends the parse without an exception. Entries already committed stay in the
    // result; the pending one is dropped.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        Problem("the text breaks off or is malformed at byte " + std::to_string(position));
        return false;
    }

private:
    // _depth plus _skip is the number of open containers, skipped ones included. With 32 open, the
    // next one is refused.
    bool TooDeep() {
        if (_depth + _skip < StoreCodec::MaxNesting) {
            return false;
        }
        Problem("the text nests deeper than " + std::to_string(StoreCodec::MaxNesting) + " levels");
        return true;
    }

    // A version of 1.0 passes as 1; 0, 1.5 or a string is a problem and leaves _version as it was.
    void ReadVersion(const std::optional<Number>& number) {
        const std::optional<int> version = number ? AsInt(*number) : std::nullopt;
        if (version && *version >= 1) {
            _version = *version;
        } else {
            Problem("the version is not a whole number from 1 up");
        }
    }

    // Whether a container opened here is something this reader does not descend into.
    bool StartsSkippedContainer(bool isArray) {
        if (_depth == 0) {
            return false;
        }
        if (_depth == 1) {
            const Section section = SectionFromName(_sectionKey);
            if (section == Section::Unknown) {
                return true; // a section from a newer version: left alone
            }
            if (isArray) {
                Problem("section \"" + _sectionKey + "\" is not an object");
                return true;
            }
            return false;
        }
        if (_depth == 2) {
            if (_section == Section::Unknown) {
                return true;
            }
            if (!isArray) {
                SkipEntry("is an object");
                return true;
            }
            return false;
        }
        // The list is still read to its end, so FinishArray rejects it as one skipped entry
        // however many bad elements it holds.
        _elementsValid = false; // a container inside a list or vector
        return true;
    }

    // All plain values arrive here. Numbers come in number and strings in text; null, booleans and
    // binary set neither, so no section accepts them.
    bool Scalar(const std::optional<Number>& number, const std::string* text) {
        if (_skip > 0) {
            return true;
        }
        if (_depth == 0) {
            Problem("the file is not a JSON object");
            return false;
        }
        if (_depth == 1) {
            if (_sectionKey == VersionKey) {
                ReadVersion(number);
            } else if (SectionFromName(_sectionKey) != Section::Unknown) {
                Problem("section \"" + _sectionKey + "\" is not an object");
            }
            // Plain values under unknown top-level names raise no problem; key has already marked
            // them as foreign.
            return true;
        }
        if (_depth == 2) {
            EntryScalar(number, text);
            return true;
        }
        ArrayElement(number, text);
        return true;
    }

    void EntryScalar(const std::optional<Number>& number, const std::string* text) {
        switch (_section) {
        case Section::Ints:
            if (const std::optional<int> value = number ? AsInt(*number) : std::nullopt) {
                Pend(*value);
                return;
            }
            SkipEntry("is not a whole number in range");
            return;
        case Section::Floats:
            // Text is tried only when there is no number, so "NaN" is accepted but a quoted "5" is
            // skipped.
            if (const std::optional<float> value = number            ? AsFloat(*number)
                                                   : text != nullptr ? SpecialFloat(*text)
                                                                     : std::nullopt) {
                Pend(*value);
                return;
            }
            SkipEntry("is not a number");
            return;
        case Section::Strings:
            if (text != nullptr) {
                Pend(*text);
                return;
            }
            SkipEntry("is not a string");
            return;
        case Section::IntLists:
        case Section::Vectors:
            SkipEntry("is not a list");
            return;
        case Section::None:
        case Section::Unknown:
            return;
        }
    }

    void ArrayElement(const std::optional<Number>& number, const std::string* text) {
        if (number) {
            _elements.push_back(*number);
            return;
        }
        if (text != nullptr) {
            // Special floats are taken in int lists too; AsInt refuses them when the array ends.
            if (const std::optional<float> special = SpecialFloat(*text)) {
                _elements.push_back(Number{false, 0, static_cast<double>(*special)});
                return;
            }
        }
        _elementsValid = false;
    }

    // Judges the array as a whole, so one bad element drops the entry. An empty int list is valid,
    // but a vector needs exactly three components that fit a float.
    void FinishArray() {
        if (_section == Section::IntLists) {
            std::vector<int> list;
            list.reserve(_elements.size());
            for (const Number& element : _elements) {
                const std::optional<int> value = AsInt(element);
                if (!value) {
                    _elementsValid = false;
                    break;
                }
                list.push_back(*value);
            }
            if (_elementsValid) {
                Pend(std::move(list));
                return;
            }
            SkipEntry("is not a list of whole numbers");
            return;
        }
        if (_section == Section::Vectors) {
            std::array<float, 3> components{};
            bool valid = _elementsValid && _elements.size() == 3;
            for (size_t i = 0; valid && i < 3; ++i) {
                const std::optional<float> value = AsFloat(_elements[i]);
                valid = value.has_value();
                components[i] = value.value_or(0.0f);
            }
            if (valid) {
                Pend(Vector3{components[0], components[1], components[2]});
                return;
            }
            SkipEntry("is not a list of three numbers");
            return;
        }
        // Reached for a list in the ints, floats or strings section.
        SkipEntry("is a list");
    }

    template <typename T>
    void Pend(T&& value) {
        _pending = std::forward<T>(value);
        _pendingKey = _entryKey;
        _hasPending = true;
    }

    void CommitPending() {
        if (_hasPending) {
            // When a key appears twice in a section, or in two sections, the later good value
            // wins.
            _result.values.insert_or_assign(_pendingKey, _pending);
            _hasPending = false;
        }
    }

    // Since this also sets a problem, one bad entry is enough for Decode to call the text not
    // intact, which makes StoreFile consult the backup.
    void SkipEntry(std::string_view reason) {
        ++_result.skippedEntries;
        Problem("entry \"" + _entryKey + "\" " + std::string(reason));
    }

    void Problem(std::string text) {
        // The first problem is kept, as later ones may just follow from it.
        if (_result.problem.empty()) {
            _result.problem = std::move(text);
        }
    }

    StoreDecodeResult& _result;
    // 0 is outside the object, 1 among its top-level members, 2 among a section's entries and 3
    // inside a list or vector.
    int _depth = 0;
    int _skip = 0;
    Section _section = Section::None;
    std::string _sectionKey;
    std::string _entryKey;
    // A checked value waiting for CommitPending, with its own copy of the key.
    StoreValue _pending;
    std::string _pendingKey;
    bool _hasPending = false;
    std::vector<Number> _elements;
    bool _elementsValid = true;
    bool _complete = false;
    int _version = 0;
    bool _sawSection = false;
    bool _sawForeign = false;
};

} // namespace

StoreTextScan StoreTextReader::Read(std::string_view text, StoreDecodeResult& result) {
    SalvagingHandler handler(result);
    StoreTextScan scan;
    scan.parsed = nlohmann::json::sax_parse(text, &handler);
    // Needed beside parsed: stray text after the closing brace leaves complete true but makes the
    // parse fail.
    scan.complete = handler.Complete();
    scan.version = handler.Version();
    scan.sawSection = handler.SawSection();
    scan.sawForeign = handler.SawForeign();
    return scan;
}

} // namespace engine
