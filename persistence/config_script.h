// The resource-script text of a column configuration: a user-defined resource statement of type
// LATTICECFG that a resource compiler turns into the binary resource, written piece by piece
// and read back by a bounded tokenizer.
//
// For one control the text is
//   NAME LATTICECFG LOADONCALL MOVEABLE DISCARDABLE
//   BEGIN
//   8, 25, columns, style, label width, ext low, ext high, label column style, heading resize,
//      style text, type text, length, width, value1 low, value1 high, value2 low, value2 high,
//      edit style low, edit style high,
//      "picture\0",
//      "heading\0",
//      "name\0",
//      "list items\0",
//      ... one such group per column
//   END
// with CR LF line ends and an empty line after END. The header line ends in a comma, so that
// every resource compiler takes the numbers as one list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "persistence/config_image.h"

namespace lattice {

struct ScriptSymbol {
  const char* name;
  uint16_t value;
};
// The column-style names in the order the style text is built in (18 entries) and the type
// names in the order the reader looks for them (24 entries).
extern const ScriptSymbol kColumnStyleSymbols[18];
extern const ScriptSymbol kTypeSymbols[24];

// "%s LATTICECFG LOADONCALL MOVEABLE DISCARDABLE\r\n"
std::string ScriptResourceLine(const char* name);

struct ScriptHeader {
  uint16_t columns = 0;
  uint16_t style = 0;          // written only with the private style switch
  uint16_t labelWidth = 0;     // the width query's answer as an unsigned word
  uint32_t extStyle = 0;
  uint16_t labelColStyle = 0;
  uint16_t headingResize = 0;
};
std::string ScriptHeaderLine(const ScriptHeader& header, bool privateStyle);

// Symbolic: the LCCS_ names the bits make up, joined by " | ", bits without a name appended as
// "0x%04X"; otherwise "0x%04X". No bits at all: "0".
std::string ColumnStyleText(uint16_t style, bool symbolic);
// The LCT_ name of a type, or "0x%04X".
std::string TypeText(uint16_t type);
// Tab, line feed and carriage return as \t \n \r, a double quote doubled, a backslash doubled.
std::string EscapeScriptString(const char* text);

using ScriptColumn = ColumnNumbers;
// The three pieces of one column: "   style, type, length, width, ", the line of application
// values and edit style, and the four string lines. A column without a type is written as
// LCT_INT1 of length 1.
std::string ScriptColumnNumbers(const ScriptColumn& column, bool symbolic);
std::string ScriptColumnValues(const ScriptColumn& column);
std::string ScriptColumnStrings(const char* picture, const char* heading, const char* name,
                                const char* list);
// "END\r\n\r\n"
std::string ScriptEnd();

// Longest resource name the reader looks for.
constexpr size_t kMaxScriptResourceName = 90;

// Reads the statement of resource `name` from text[0..length) (the text also ends at a NUL):
//   LCLOAD_OK        image filled, to be applied;
//   LCLOAD_NOTFOUND  no "NAME LATTICECFG" (the name standing as a word of its own), an empty
//                    name or one longer than kMaxScriptResourceName;
//   LCLOAD_PARSE     no BEGIN, a missing number or string, a string without its closing quote;
//   LCLOAD_VERSION   version outside 11..25, or a header word that does not fit it;
//   LCLOAD_NOMEMORY.
// A resource with 0 columns answers LCLOAD_OK with image->resetOnly set. Nothing past the
// statement's END line (or the text) is read.
int32_t ReadConfigScript(const char* text, size_t length, const char* name,
                         int32_t dialogBaseX, ConfigImage* image) noexcept;

}  // namespace lattice
