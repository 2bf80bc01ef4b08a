#pragma once

namespace shell {
struct Program;
}

namespace settings {

void initKeyNames(shell::Program& program);

}  // namespace settings
