# Builds the seed database "kelvad.db" into the bundle from kelvad.sql with the
# sqlite3 tool. A stale file is removed first, so the database always holds
# exactly what the SQL file says.
find_program(KV_SQLITE3_TOOL sqlite3 REQUIRED)
set(KV_SEED_SQL "${CMAKE_CURRENT_SOURCE_DIR}/kelvad.sql")
set(KV_SEED_DB "${KV_BUNDLE_DIR}/kelvad.db")
add_custom_command(OUTPUT "${KV_SEED_DB}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${KV_BUNDLE_DIR}"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${KV_SEED_DB}" "${KV_SEED_DB}.tmp"
  COMMAND ${KV_SQLITE3_TOOL} -bail "${KV_SEED_DB}.tmp" ".read '${KV_SEED_SQL}'"
  COMMAND ${CMAKE_COMMAND} -E rename "${KV_SEED_DB}.tmp" "${KV_SEED_DB}"
  DEPENDS "${KV_SEED_SQL}"
  COMMENT "Building the seed database kelvad.db"
  VERBATIM)
add_custom_target(kv_seed_database ALL DEPENDS "${KV_SEED_DB}")
add_dependencies(kv_bundle kv_seed_database)
