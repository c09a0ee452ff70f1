# Build settings: every value the program would otherwise hard-code lives here.
set(ZEL_VERSION "${PROJECT_VERSION}" CACHE STRING "Program version shown and compared with the published one")
set(ZEL_UPDATE_SCHEME "https" CACHE STRING "Scheme of the update server")
set(ZEL_UPDATE_HOST "www.zelvana.com" CACHE STRING "Host of the update server")
set(ZEL_UPDATE_PATH "/download/ZelvanaVer.xml?" CACHE STRING "Path of the published version file")
set(ZEL_SUPPORT_MAIL "support@zelvana.com" CACHE STRING "Support mail address")
set(ZEL_WEB_SITE "www.zelvana.com" CACHE STRING "Maker's web site")
set(ZEL_ACCOUNTING_PROGRAM "Zelvana" CACHE STRING "Accounting-program identity written into the declaration")
set(ZEL_APPROVAL_REFERENCE "" CACHE STRING "Approval reference shown on the splash and about windows")
set(ZEL_APPROVAL_FOOTER "" CACHE STRING "Approval footer text")
set(ZEL_MAKER_CONTACT "" CACHE STRING "Maker's contact details")
configure_file(${CMAKE_CURRENT_LIST_DIR}/zel_build_config.h.in
               ${PROJECT_BINARY_DIR}/generated/zel_build_config.h @ONLY)
