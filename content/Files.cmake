# The demo proceedings: the files the images of the project (content/, tests/, bench/) are laid
# out from. Included by the top-level CMakeLists.txt so that every directory sees them.

# One abstract page per paper of data.sql.
set(MIRZO_CONTENT_PAGES
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_1.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_2.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_3.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_4.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_5.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_6.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_7.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_8.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_9.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_10.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_11.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_12.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_13.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_14.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_15.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_16.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_17.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_18.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_19.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_20.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_21.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_22.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_23.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_24.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_25.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_26.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_27.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_28.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_29.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_30.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_31.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_32.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_33.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_34.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_35.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_36.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_37.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_38.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_39.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_40.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_41.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_42.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_43.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_44.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_45.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_46.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_47.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_48.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_49.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_50.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_51.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_52.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_53.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_54.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_55.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_56.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_57.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_58.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_59.htm
  ${CMAKE_CURRENT_LIST_DIR}/res/trab_60.htm)
set(MIRZO_CONTENT_SITE
  ${CMAKE_CURRENT_LIST_DIR}/site/index.htm
  ${CMAKE_CURRENT_LIST_DIR}/site/comissao.htm
  ${CMAKE_CURRENT_LIST_DIR}/site/patrocinadores.htm
  ${CMAKE_CURRENT_LIST_DIR}/site/style.css)
set(MIRZO_CONTENT_SETTINGS ${CMAKE_CURRENT_LIST_DIR}/mirzo2012.ini)
set(MIRZO_CONTENT_SCHEMA ${CMAKE_CURRENT_LIST_DIR}/schema.sql)
set(MIRZO_CONTENT_DATA ${CMAKE_CURRENT_LIST_DIR}/data.sql)
