#pragma once

namespace eng {
class Node;
}

// Grey-out of what is unavailable or used up. Each converted node gets a new shader program
// of its own that draws its texture in grey (NTSC weights) with the texture's alpha, so a
// grey node shows neither its colour tint nor its opacity. There is no way back: a node that
// must show colour again is replaced by a new one. Nodes that draw nothing of their own are
// passed over.

// The node and its whole subtree, children before their parent.
void gray_convert(eng::Node* node);

// The node alone.
void _gray_convert(eng::Node* node);
