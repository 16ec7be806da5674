// The application's life: Starting until start-up ends, Active or Inactive
// with the window's activation, Closing once the quit is confirmed,
// Destroyed once the window is gone.
#pragma once

namespace zav {

enum class AppState { Starting = 0, Active = 1, Inactive = 2, Closing = 3, Destroyed = 4 };

} // namespace zav
