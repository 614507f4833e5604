# The page tests run from the source tree against the built pages.
add_test(NAME ts_unit
  COMMAND "${NODE}" node_modules/vitest/vitest.mjs run --config vitest.config.ts
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")

add_test(NAME browser
  COMMAND "${NODE}" node_modules/vitest/vitest.mjs run --config vitest.browser.config.ts
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
# The browser files run one after another in one Chromium; together they take longer than any one test.
set_tests_properties(browser PROPERTIES ENVIRONMENT "POKIRA_WEBROOT_BUILD=${POKIRA_WEBROOT_DIR}" TIMEOUT 1500)

find_program(XVFB_RUN xvfb-run REQUIRED)
find_program(WEBKIT_WEBDRIVER WebKitWebDriver REQUIRED)
add_test(NAME desktop_smoke
  COMMAND "${XVFB_RUN}" -a "${NODE}" --test tests/desktop/
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(desktop_smoke PROPERTIES
  ENVIRONMENT "POKIRA_PLAYER_BINARY=$<TARGET_FILE:pokira-player>;WEBKIT_WEBDRIVER=${WEBKIT_WEBDRIVER};POKIRA_DROP_SOURCE=$<TARGET_FILE:drop-source>"
  TIMEOUT 600)

# The desktop tests' file manager: drops files on the studio window through the window system.
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst x11)
add_executable(drop-source tests/desktop/tools/drop_source.cpp)
target_link_libraries(drop-source PRIVATE PkgConfig::GTK3 PkgConfig::XTST)
