#pragma once

namespace eng {

// Where lines sit across a label's box.
enum class TextAlignment { Left, Center, Right };

// Where the block of lines sits down a label's box.
enum class VerticalTextAlignment { Top, Center, Bottom };

} // namespace eng
