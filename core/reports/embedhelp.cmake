# Turns the help file of the repository into a C++ source holding its bytes,
# so that the program can install it into a data folder that lacks it.
# Called with -DINPUT=<help file> -DOUTPUT=<generated .cpp>.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from core/reports/data/aide: the help file as UTF-8.
#include <cstddef>

namespace divers::detail {

extern const unsigned char helpTextUtf8[] = {
${bytes}0};
extern const std::size_t helpTextUtf8Size = ${size};

} // namespace divers::detail
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
