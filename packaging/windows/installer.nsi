; The Windows installer of Kinora, made by scripts/build-windows.sh with makensis:
;   makensis -DVERSION=3.0 -DSTAGE=<folder of the programs> -DUNINSTALL_LIST=<files.nsh>
;            -DOUTFILE=<setup.exe> -DICON=<kinora.ico> installer.nsi
; UNINSTALL_LIST holds a Delete line for every file of STAGE and an RMDir line for every folder,
; deepest first, so that the uninstaller removes what was installed and nothing else.
; Silent: setup.exe /S [/CurrentUser | /AllUsers] [/D=folder]; uninstall.exe /S keeps the
; settings and recovery copies (the question's answer in silence is no).
; A 64-bit installer: it runs where Kinora runs, without 32-bit support (Wine's wow64 included).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PRODUCT "Kinora"
!define PUBLISHER "The Kinora developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kinora"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Kinora"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\kinora.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright (C) ${PUBLISHER}. Free software under the GNU GPL, version 3 or later."
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "Kinora needs 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

; A file type: its extension names our class, which opens it with Kinora and shows our icon.
!macro Associate extension class description
    WriteRegStr SHCTX "Software\Classes\${extension}" "" "${class}"
    WriteRegStr SHCTX "Software\Classes\${extension}\OpenWithProgids" "${class}" ""
    WriteRegStr SHCTX "Software\Classes\${class}" "" "${description}"
    WriteRegStr SHCTX "Software\Classes\${class}\DefaultIcon" "" '"$INSTDIR\kinora.exe",0'
    WriteRegStr SHCTX "Software\Classes\${class}\shell\open\command" "" '"$INSTDIR\kinora.exe" "%1"'
!macroend

; Only what is still ours goes: another program may have taken the extension since.
!macro Dissociate extension class
    ReadRegStr $0 SHCTX "Software\Classes\${extension}" ""
    ${If} $0 == "${class}"
        DeleteRegValue SHCTX "Software\Classes\${extension}" ""
    ${EndIf}
    DeleteRegValue SHCTX "Software\Classes\${extension}\OpenWithProgids" "${class}"
    DeleteRegKey /IfEmpty SHCTX "Software\Classes\${extension}\OpenWithProgids"
    DeleteRegKey /IfEmpty SHCTX "Software\Classes\${extension}"
    DeleteRegKey SHCTX "Software\Classes\${class}"
!macroend

Section "Kinora"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\Kinora.lnk" "$INSTDIR\kinora.exe" "" "$INSTDIR\kinora.exe" 0 \
        SW_SHOWNORMAL "" "Edit the motion paths of Dark Forces"

    !insertmacro Associate ".knr" "Kinora.Path" "Kinora motion path"
    !insertmacro Associate ".kns" "Kinora.Scene" "Kinora scene"
    !insertmacro Associate ".vue" "Kinora.VueScript" "Dark Forces VUE animation script"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\kinora.exe",0'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    !include "${UNINSTALL_LIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Kinora.lnk"

    !insertmacro Dissociate ".knr" "Kinora.Path"
    !insertmacro Dissociate ".kns" "Kinora.Scene"
    !insertmacro Dissociate ".vue" "Kinora.VueScript"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"

    ; The user's own things, only when asked: the settings and the recovery copies of unsaved
    ; paths.
    MessageBox MB_YESNO|MB_ICONQUESTION "Remove Kinora's settings (colours, window places, \
        recent files) and the recovery copies of unsaved paths too?" /SD IDNO IDNO keep
    DeleteRegKey HKCU "Software\Kinora"
    RMDir /r "$LOCALAPPDATA\Kinora\recovery"
    RMDir "$LOCALAPPDATA\Kinora"
keep:
SectionEnd
