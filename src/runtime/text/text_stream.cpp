#include "runtime/text/text_stream.h"

namespace umova::text {

// Zero until start-up binds them: a zero mode is none of the mode values, i.e. never bound.
TextStream StdInput{};
TextStream StdOutput{};

}  // namespace umova::text
