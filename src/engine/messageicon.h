#pragma once

// The two icons the program's notices carry: a critical stop for refused input,
// information for impossible dates and other notices.
enum class MessageIcon { Critical, Information };
