# The demo proceedings: the source folder the images of the project (content/, tests/) are made
# from by mirzo2012-make-image, and the schema every proceedings database has. Included by the
# top-level CMakeLists.txt so that every directory sees them.
set(MIRZO_CONTENT_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(MIRZO_CONTENT_SOURCE_FILES
  ${CMAKE_CURRENT_LIST_DIR}/congress.ini
  ${CMAKE_CURRENT_LIST_DIR}/categories.csv
  ${CMAKE_CURRENT_LIST_DIR}/formats.csv
  ${CMAKE_CURRENT_LIST_DIR}/rooms.csv
  ${CMAKE_CURRENT_LIST_DIR}/authors.csv
  ${CMAKE_CURRENT_LIST_DIR}/papers.csv
  ${CMAKE_CURRENT_LIST_DIR}/paper_authors.csv
  ${CMAKE_CURRENT_LIST_DIR}/sessions.csv
  ${CMAKE_CURRENT_LIST_DIR}/session_papers.csv
  ${CMAKE_CURRENT_LIST_DIR}/abstracts/trab_1.htm
  ${CMAKE_CURRENT_LIST_DIR}/abstracts/trab_2.txt)
set(MIRZO_CONTENT_SCHEMA ${CMAKE_CURRENT_LIST_DIR}/schema.sql)
# The optional table of what references add (DOI, pages, language), loaded after the schema.
set(MIRZO_CONTENT_REFERENCES ${CMAKE_CURRENT_LIST_DIR}/references.sql)
