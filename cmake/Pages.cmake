# The pages: npm ci (when the lock file changed), the type check, the esbuild bundles into the web
# root, and the page table compiled into the host. Every step has a stamp and real inputs, so a
# rebuild without changed page sources does no npm work.

set(POKIRA_WEBROOT_DIR "${CMAKE_BINARY_DIR}/webroot")
set(_npm_stamp "${CMAKE_BINARY_DIR}/stamps/npm-ci.stamp")
set(_typecheck_stamp "${CMAKE_BINARY_DIR}/stamps/typecheck.stamp")
set(_webroot_stamp "${CMAKE_BINARY_DIR}/stamps/webroot.stamp")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/stamps")

add_custom_command(
  OUTPUT "${_npm_stamp}"
  COMMAND "${NPM}" ci --no-audit --no-fund --loglevel=error
  COMMAND "${CMAKE_COMMAND}" -E touch "${_npm_stamp}"
  DEPENDS "${CMAKE_SOURCE_DIR}/package.json" "${CMAKE_SOURCE_DIR}/package-lock.json"
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  COMMENT "npm ci"
  VERBATIM)

file(GLOB_RECURSE POKIRA_PAGE_SOURCES CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/engine/*.ts" "${CMAKE_SOURCE_DIR}/engine/*.tsx"
  "${CMAKE_SOURCE_DIR}/player/*.ts" "${CMAKE_SOURCE_DIR}/player/*.tsx"
  "${CMAKE_SOURCE_DIR}/studio/*.ts" "${CMAKE_SOURCE_DIR}/studio/*.tsx"
  "${CMAKE_SOURCE_DIR}/pages/*")
file(GLOB_RECURSE POKIRA_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/*.ts" "${CMAKE_SOURCE_DIR}/bench/*.ts" "${CMAKE_SOURCE_DIR}/tools/*.ts")

add_custom_command(
  OUTPUT "${_typecheck_stamp}"
  COMMAND "${NODE}" node_modules/typescript/bin/tsc --noEmit -p tsconfig.json
  COMMAND "${CMAKE_COMMAND}" -E touch "${_typecheck_stamp}"
  DEPENDS "${_npm_stamp}" ${POKIRA_PAGE_SOURCES} ${POKIRA_TEST_SOURCES}
          "${CMAKE_SOURCE_DIR}/tsconfig.json"
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  COMMENT "TypeScript type check"
  VERBATIM)

add_custom_command(
  OUTPUT "${_webroot_stamp}"
  COMMAND "${NODE}" tools/build-pages.mjs "${POKIRA_WEBROOT_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_webroot_stamp}"
  DEPENDS "${_npm_stamp}" ${POKIRA_PAGE_SOURCES} "${CMAKE_SOURCE_DIR}/tools/build-pages.mjs"
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  COMMENT "Bundling the pages"
  VERBATIM)

add_custom_target(pages ALL DEPENDS "${_typecheck_stamp}" "${_webroot_stamp}")

set(POKIRA_WEBROOT_STAMP "${_webroot_stamp}")
