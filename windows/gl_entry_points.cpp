// opengl32.dll and glu32.dll are no KnownDLLs: imported directly, they would
// be looked for in the program's folder first, before any code of ours ran.
// So orbitka.exe imports neither: this GLUT loads both from System32 when it
// creates its window, and takes each function with GetProcAddress.
//
// What an import library gives, this file defines for each function: its
// import pointer __imp_NAME, filled here as the import table would be, and
// NAME itself, one jump through that pointer. Windows' GL headers declare the
// GL and WGL functions as imported, so the program's code calls those through
// __imp_NAME; GLU's header does not, so GLU's functions are called by name
// and jump on. Either way the program goes on calling them as
// plain functions, straight into the DLL's own code, with every register as
// the caller left it: nothing in between touches the arguments.
//
// One row of ORBITKA_GL_ENTRY_POINTS a function, with its DLL: every
// function of OpenGL 1.1 and GLU that mingw-w64's GL/gl.h and GL/glu.h
// declare, and the WGL calls a GLUT needs, so that any GLUT program of GL
// 1.1 links. A function left out of the list is an undefined reference to
// __imp_NAME when the program links.

#include "windows/gl_entry_points.h"

#include "windows/system_dlls.h"

#include <windows.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <iterator>

// NOLINTBEGIN(cppcoreguidelines-macro-usage): the one list, expanded twice below
#define ORBITKA_GL_ENTRY_POINTS(ROW)                                                                                                       \
    ROW(OpenGl32, glAccum)                                                                                                                 \
    ROW(OpenGl32, glAlphaFunc)                                                                                                             \
    ROW(OpenGl32, glAreTexturesResident)                                                                                                   \
    ROW(OpenGl32, glArrayElement)                                                                                                          \
    ROW(OpenGl32, glBegin)                                                                                                                 \
    ROW(OpenGl32, glBindTexture)                                                                                                           \
    ROW(OpenGl32, glBitmap)                                                                                                                \
    ROW(OpenGl32, glBlendFunc)                                                                                                             \
    ROW(OpenGl32, glCallList)                                                                                                              \
    ROW(OpenGl32, glCallLists)                                                                                                             \
    ROW(OpenGl32, glClear)                                                                                                                 \
    ROW(OpenGl32, glClearAccum)                                                                                                            \
    ROW(OpenGl32, glClearColor)                                                                                                            \
    ROW(OpenGl32, glClearDepth)                                                                                                            \
    ROW(OpenGl32, glClearIndex)                                                                                                            \
    ROW(OpenGl32, glClearStencil)                                                                                                          \
    ROW(OpenGl32, glClipPlane)                                                                                                             \
    ROW(OpenGl32, glColor3b)                                                                                                               \
    ROW(OpenGl32, glColor3bv)                                                                                                              \
    ROW(OpenGl32, glColor3d)                                                                                                               \
    ROW(OpenGl32, glColor3dv)                                                                                                              \
    ROW(OpenGl32, glColor3f)                                                                                                               \
    ROW(OpenGl32, glColor3fv)                                                                                                              \
    ROW(OpenGl32, glColor3i)                                                                                                               \
    ROW(OpenGl32, glColor3iv)                                                                                                              \
    ROW(OpenGl32, glColor3s)                                                                                                               \
    ROW(OpenGl32, glColor3sv)                                                                                                              \
    ROW(OpenGl32, glColor3ub)                                                                                                              \
    ROW(OpenGl32, glColor3ubv)                                                                                                             \
    ROW(OpenGl32, glColor3ui)                                                                                                              \
    ROW(OpenGl32, glColor3uiv)                                                                                                             \
    ROW(OpenGl32, glColor3us)                                                                                                              \
    ROW(OpenGl32, glColor3usv)                                                                                                             \
    ROW(OpenGl32, glColor4b)                                                                                                               \
    ROW(OpenGl32, glColor4bv)                                                                                                              \
    ROW(OpenGl32, glColor4d)                                                                                                               \
    ROW(OpenGl32, glColor4dv)                                                                                                              \
    ROW(OpenGl32, glColor4f)                                                                                                               \
    ROW(OpenGl32, glColor4fv)                                                                                                              \
    ROW(OpenGl32, glColor4i)                                                                                                               \
    ROW(OpenGl32, glColor4iv)                                                                                                              \
    ROW(OpenGl32, glColor4s)                                                                                                               \
    ROW(OpenGl32, glColor4sv)                                                                                                              \
    ROW(OpenGl32, glColor4ub)                                                                                                              \
    ROW(OpenGl32, glColor4ubv)                                                                                                             \
    ROW(OpenGl32, glColor4ui)                                                                                                              \
    ROW(OpenGl32, glColor4uiv)                                                                                                             \
    ROW(OpenGl32, glColor4us)                                                                                                              \
    ROW(OpenGl32, glColor4usv)                                                                                                             \
    ROW(OpenGl32, glColorMask)                                                                                                             \
    ROW(OpenGl32, glColorMaterial)                                                                                                         \
    ROW(OpenGl32, glColorPointer)                                                                                                          \
    ROW(OpenGl32, glCopyPixels)                                                                                                            \
    ROW(OpenGl32, glCopyTexImage1D)                                                                                                        \
    ROW(OpenGl32, glCopyTexImage2D)                                                                                                        \
    ROW(OpenGl32, glCopyTexSubImage1D)                                                                                                     \
    ROW(OpenGl32, glCopyTexSubImage2D)                                                                                                     \
    ROW(OpenGl32, glCullFace)                                                                                                              \
    ROW(OpenGl32, glDeleteLists)                                                                                                           \
    ROW(OpenGl32, glDeleteTextures)                                                                                                        \
    ROW(OpenGl32, glDepthFunc)                                                                                                             \
    ROW(OpenGl32, glDepthMask)                                                                                                             \
    ROW(OpenGl32, glDisable)                                                                                                               \
    ROW(OpenGl32, glDisableClientState)                                                                                                    \
    ROW(OpenGl32, glDrawArrays)                                                                                                            \
    ROW(OpenGl32, glDrawBuffer)                                                                                                            \
    ROW(OpenGl32, glDrawElements)                                                                                                          \
    ROW(OpenGl32, glDrawPixels)                                                                                                            \
    ROW(OpenGl32, glEdgeFlag)                                                                                                              \
    ROW(OpenGl32, glEdgeFlagPointer)                                                                                                       \
    ROW(OpenGl32, glEdgeFlagv)                                                                                                             \
    ROW(OpenGl32, glEnable)                                                                                                                \
    ROW(OpenGl32, glEnableClientState)                                                                                                     \
    ROW(OpenGl32, glEnd)                                                                                                                   \
    ROW(OpenGl32, glEndList)                                                                                                               \
    ROW(OpenGl32, glEvalCoord1d)                                                                                                           \
    ROW(OpenGl32, glEvalCoord1dv)                                                                                                          \
    ROW(OpenGl32, glEvalCoord1f)                                                                                                           \
    ROW(OpenGl32, glEvalCoord1fv)                                                                                                          \
    ROW(OpenGl32, glEvalCoord2d)                                                                                                           \
    ROW(OpenGl32, glEvalCoord2dv)                                                                                                          \
    ROW(OpenGl32, glEvalCoord2f)                                                                                                           \
    ROW(OpenGl32, glEvalCoord2fv)                                                                                                          \
    ROW(OpenGl32, glEvalMesh1)                                                                                                             \
    ROW(OpenGl32, glEvalMesh2)                                                                                                             \
    ROW(OpenGl32, glEvalPoint1)                                                                                                            \
    ROW(OpenGl32, glEvalPoint2)                                                                                                            \
    ROW(OpenGl32, glFeedbackBuffer)                                                                                                        \
    ROW(OpenGl32, glFinish)                                                                                                                \
    ROW(OpenGl32, glFlush)                                                                                                                 \
    ROW(OpenGl32, glFogf)                                                                                                                  \
    ROW(OpenGl32, glFogfv)                                                                                                                 \
    ROW(OpenGl32, glFogi)                                                                                                                  \
    ROW(OpenGl32, glFogiv)                                                                                                                 \
    ROW(OpenGl32, glFrontFace)                                                                                                             \
    ROW(OpenGl32, glFrustum)                                                                                                               \
    ROW(OpenGl32, glGenLists)                                                                                                              \
    ROW(OpenGl32, glGenTextures)                                                                                                           \
    ROW(OpenGl32, glGetBooleanv)                                                                                                           \
    ROW(OpenGl32, glGetClipPlane)                                                                                                          \
    ROW(OpenGl32, glGetDoublev)                                                                                                            \
    ROW(OpenGl32, glGetError)                                                                                                              \
    ROW(OpenGl32, glGetFloatv)                                                                                                             \
    ROW(OpenGl32, glGetIntegerv)                                                                                                           \
    ROW(OpenGl32, glGetLightfv)                                                                                                            \
    ROW(OpenGl32, glGetLightiv)                                                                                                            \
    ROW(OpenGl32, glGetMapdv)                                                                                                              \
    ROW(OpenGl32, glGetMapfv)                                                                                                              \
    ROW(OpenGl32, glGetMapiv)                                                                                                              \
    ROW(OpenGl32, glGetMaterialfv)                                                                                                         \
    ROW(OpenGl32, glGetMaterialiv)                                                                                                         \
    ROW(OpenGl32, glGetPixelMapfv)                                                                                                         \
    ROW(OpenGl32, glGetPixelMapuiv)                                                                                                        \
    ROW(OpenGl32, glGetPixelMapusv)                                                                                                        \
    ROW(OpenGl32, glGetPointerv)                                                                                                           \
    ROW(OpenGl32, glGetPolygonStipple)                                                                                                     \
    ROW(OpenGl32, glGetString)                                                                                                             \
    ROW(OpenGl32, glGetTexEnvfv)                                                                                                           \
    ROW(OpenGl32, glGetTexEnviv)                                                                                                           \
    ROW(OpenGl32, glGetTexGendv)                                                                                                           \
    ROW(OpenGl32, glGetTexGenfv)                                                                                                           \
    ROW(OpenGl32, glGetTexGeniv)                                                                                                           \
    ROW(OpenGl32, glGetTexImage)                                                                                                           \
    ROW(OpenGl32, glGetTexLevelParameterfv)                                                                                                \
    ROW(OpenGl32, glGetTexLevelParameteriv)                                                                                                \
    ROW(OpenGl32, glGetTexParameterfv)                                                                                                     \
    ROW(OpenGl32, glGetTexParameteriv)                                                                                                     \
    ROW(OpenGl32, glHint)                                                                                                                  \
    ROW(OpenGl32, glIndexMask)                                                                                                             \
    ROW(OpenGl32, glIndexPointer)                                                                                                          \
    ROW(OpenGl32, glIndexd)                                                                                                                \
    ROW(OpenGl32, glIndexdv)                                                                                                               \
    ROW(OpenGl32, glIndexf)                                                                                                                \
    ROW(OpenGl32, glIndexfv)                                                                                                               \
    ROW(OpenGl32, glIndexi)                                                                                                                \
    ROW(OpenGl32, glIndexiv)                                                                                                               \
    ROW(OpenGl32, glIndexs)                                                                                                                \
    ROW(OpenGl32, glIndexsv)                                                                                                               \
    ROW(OpenGl32, glIndexub)                                                                                                               \
    ROW(OpenGl32, glIndexubv)                                                                                                              \
    ROW(OpenGl32, glInitNames)                                                                                                             \
    ROW(OpenGl32, glInterleavedArrays)                                                                                                     \
    ROW(OpenGl32, glIsEnabled)                                                                                                             \
    ROW(OpenGl32, glIsList)                                                                                                                \
    ROW(OpenGl32, glIsTexture)                                                                                                             \
    ROW(OpenGl32, glLightModelf)                                                                                                           \
    ROW(OpenGl32, glLightModelfv)                                                                                                          \
    ROW(OpenGl32, glLightModeli)                                                                                                           \
    ROW(OpenGl32, glLightModeliv)                                                                                                          \
    ROW(OpenGl32, glLightf)                                                                                                                \
    ROW(OpenGl32, glLightfv)                                                                                                               \
    ROW(OpenGl32, glLighti)                                                                                                                \
    ROW(OpenGl32, glLightiv)                                                                                                               \
    ROW(OpenGl32, glLineStipple)                                                                                                           \
    ROW(OpenGl32, glLineWidth)                                                                                                             \
    ROW(OpenGl32, glListBase)                                                                                                              \
    ROW(OpenGl32, glLoadIdentity)                                                                                                          \
    ROW(OpenGl32, glLoadMatrixd)                                                                                                           \
    ROW(OpenGl32, glLoadMatrixf)                                                                                                           \
    ROW(OpenGl32, glLoadName)                                                                                                              \
    ROW(OpenGl32, glLogicOp)                                                                                                               \
    ROW(OpenGl32, glMap1d)                                                                                                                 \
    ROW(OpenGl32, glMap1f)                                                                                                                 \
    ROW(OpenGl32, glMap2d)                                                                                                                 \
    ROW(OpenGl32, glMap2f)                                                                                                                 \
    ROW(OpenGl32, glMapGrid1d)                                                                                                             \
    ROW(OpenGl32, glMapGrid1f)                                                                                                             \
    ROW(OpenGl32, glMapGrid2d)                                                                                                             \
    ROW(OpenGl32, glMapGrid2f)                                                                                                             \
    ROW(OpenGl32, glMaterialf)                                                                                                             \
    ROW(OpenGl32, glMaterialfv)                                                                                                            \
    ROW(OpenGl32, glMateriali)                                                                                                             \
    ROW(OpenGl32, glMaterialiv)                                                                                                            \
    ROW(OpenGl32, glMatrixMode)                                                                                                            \
    ROW(OpenGl32, glMultMatrixd)                                                                                                           \
    ROW(OpenGl32, glMultMatrixf)                                                                                                           \
    ROW(OpenGl32, glNewList)                                                                                                               \
    ROW(OpenGl32, glNormal3bv)                                                                                                             \
    ROW(OpenGl32, glNormal3d)                                                                                                              \
    ROW(OpenGl32, glNormal3dv)                                                                                                             \
    ROW(OpenGl32, glNormal3f)                                                                                                              \
    ROW(OpenGl32, glNormal3fv)                                                                                                             \
    ROW(OpenGl32, glNormal3i)                                                                                                              \
    ROW(OpenGl32, glNormal3iv)                                                                                                             \
    ROW(OpenGl32, glNormal3s)                                                                                                              \
    ROW(OpenGl32, glNormal3sv)                                                                                                             \
    ROW(OpenGl32, glNormalPointer)                                                                                                         \
    ROW(OpenGl32, glOrtho)                                                                                                                 \
    ROW(OpenGl32, glPassThrough)                                                                                                           \
    ROW(OpenGl32, glPixelMapfv)                                                                                                            \
    ROW(OpenGl32, glPixelMapuiv)                                                                                                           \
    ROW(OpenGl32, glPixelMapusv)                                                                                                           \
    ROW(OpenGl32, glPixelStoref)                                                                                                           \
    ROW(OpenGl32, glPixelStorei)                                                                                                           \
    ROW(OpenGl32, glPixelTransferf)                                                                                                        \
    ROW(OpenGl32, glPixelTransferi)                                                                                                        \
    ROW(OpenGl32, glPixelZoom)                                                                                                             \
    ROW(OpenGl32, glPointSize)                                                                                                             \
    ROW(OpenGl32, glPolygonMode)                                                                                                           \
    ROW(OpenGl32, glPolygonOffset)                                                                                                         \
    ROW(OpenGl32, glPolygonStipple)                                                                                                        \
    ROW(OpenGl32, glPopAttrib)                                                                                                             \
    ROW(OpenGl32, glPopClientAttrib)                                                                                                       \
    ROW(OpenGl32, glPopMatrix)                                                                                                             \
    ROW(OpenGl32, glPopName)                                                                                                               \
    ROW(OpenGl32, glPrioritizeTextures)                                                                                                    \
    ROW(OpenGl32, glPushAttrib)                                                                                                            \
    ROW(OpenGl32, glPushClientAttrib)                                                                                                      \
    ROW(OpenGl32, glPushMatrix)                                                                                                            \
    ROW(OpenGl32, glPushName)                                                                                                              \
    ROW(OpenGl32, glRasterPos2d)                                                                                                           \
    ROW(OpenGl32, glRasterPos2dv)                                                                                                          \
    ROW(OpenGl32, glRasterPos2f)                                                                                                           \
    ROW(OpenGl32, glRasterPos2fv)                                                                                                          \
    ROW(OpenGl32, glRasterPos2i)                                                                                                           \
    ROW(OpenGl32, glRasterPos2iv)                                                                                                          \
    ROW(OpenGl32, glRasterPos2s)                                                                                                           \
    ROW(OpenGl32, glRasterPos2sv)                                                                                                          \
    ROW(OpenGl32, glRasterPos3d)                                                                                                           \
    ROW(OpenGl32, glRasterPos3dv)                                                                                                          \
    ROW(OpenGl32, glRasterPos3f)                                                                                                           \
    ROW(OpenGl32, glRasterPos3fv)                                                                                                          \
    ROW(OpenGl32, glRasterPos3i)                                                                                                           \
    ROW(OpenGl32, glRasterPos3iv)                                                                                                          \
    ROW(OpenGl32, glRasterPos3s)                                                                                                           \
    ROW(OpenGl32, glRasterPos3sv)                                                                                                          \
    ROW(OpenGl32, glRasterPos4d)                                                                                                           \
    ROW(OpenGl32, glRasterPos4dv)                                                                                                          \
    ROW(OpenGl32, glRasterPos4f)                                                                                                           \
    ROW(OpenGl32, glRasterPos4fv)                                                                                                          \
    ROW(OpenGl32, glRasterPos4i)                                                                                                           \
    ROW(OpenGl32, glRasterPos4iv)                                                                                                          \
    ROW(OpenGl32, glRasterPos4s)                                                                                                           \
    ROW(OpenGl32, glRasterPos4sv)                                                                                                          \
    ROW(OpenGl32, glReadBuffer)                                                                                                            \
    ROW(OpenGl32, glReadPixels)                                                                                                            \
    ROW(OpenGl32, glRectd)                                                                                                                 \
    ROW(OpenGl32, glRectdv)                                                                                                                \
    ROW(OpenGl32, glRectf)                                                                                                                 \
    ROW(OpenGl32, glRectfv)                                                                                                                \
    ROW(OpenGl32, glRecti)                                                                                                                 \
    ROW(OpenGl32, glRectiv)                                                                                                                \
    ROW(OpenGl32, glRects)                                                                                                                 \
    ROW(OpenGl32, glRectsv)                                                                                                                \
    ROW(OpenGl32, glRenderMode)                                                                                                            \
    ROW(OpenGl32, glRotated)                                                                                                               \
    ROW(OpenGl32, glRotatef)                                                                                                               \
    ROW(OpenGl32, glScaled)                                                                                                                \
    ROW(OpenGl32, glScalef)                                                                                                                \
    ROW(OpenGl32, glScissor)                                                                                                               \
    ROW(OpenGl32, glSelectBuffer)                                                                                                          \
    ROW(OpenGl32, glShadeModel)                                                                                                            \
    ROW(OpenGl32, glStencilFunc)                                                                                                           \
    ROW(OpenGl32, glStencilMask)                                                                                                           \
    ROW(OpenGl32, glStencilOp)                                                                                                             \
    ROW(OpenGl32, glTexCoord1d)                                                                                                            \
    ROW(OpenGl32, glTexCoord1dv)                                                                                                           \
    ROW(OpenGl32, glTexCoord1f)                                                                                                            \
    ROW(OpenGl32, glTexCoord1fv)                                                                                                           \
    ROW(OpenGl32, glTexCoord1i)                                                                                                            \
    ROW(OpenGl32, glTexCoord1iv)                                                                                                           \
    ROW(OpenGl32, glTexCoord1s)                                                                                                            \
    ROW(OpenGl32, glTexCoord1sv)                                                                                                           \
    ROW(OpenGl32, glTexCoord2d)                                                                                                            \
    ROW(OpenGl32, glTexCoord2dv)                                                                                                           \
    ROW(OpenGl32, glTexCoord2f)                                                                                                            \
    ROW(OpenGl32, glTexCoord2fv)                                                                                                           \
    ROW(OpenGl32, glTexCoord2i)                                                                                                            \
    ROW(OpenGl32, glTexCoord2iv)                                                                                                           \
    ROW(OpenGl32, glTexCoord2s)                                                                                                            \
    ROW(OpenGl32, glTexCoord2sv)                                                                                                           \
    ROW(OpenGl32, glTexCoord3d)                                                                                                            \
    ROW(OpenGl32, glTexCoord3dv)                                                                                                           \
    ROW(OpenGl32, glTexCoord3f)                                                                                                            \
    ROW(OpenGl32, glTexCoord3fv)                                                                                                           \
    ROW(OpenGl32, glTexCoord3i)                                                                                                            \
    ROW(OpenGl32, glTexCoord3iv)                                                                                                           \
    ROW(OpenGl32, glTexCoord3s)                                                                                                            \
    ROW(OpenGl32, glTexCoord3sv)                                                                                                           \
    ROW(OpenGl32, glTexCoord4d)                                                                                                            \
    ROW(OpenGl32, glTexCoord4dv)                                                                                                           \
    ROW(OpenGl32, glTexCoord4f)                                                                                                            \
    ROW(OpenGl32, glTexCoord4fv)                                                                                                           \
    ROW(OpenGl32, glTexCoord4i)                                                                                                            \
    ROW(OpenGl32, glTexCoord4iv)                                                                                                           \
    ROW(OpenGl32, glTexCoord4s)                                                                                                            \
    ROW(OpenGl32, glTexCoord4sv)                                                                                                           \
    ROW(OpenGl32, glTexCoordPointer)                                                                                                       \
    ROW(OpenGl32, glTexEnvf)                                                                                                               \
    ROW(OpenGl32, glTexEnvfv)                                                                                                              \
    ROW(OpenGl32, glTexEnvi)                                                                                                               \
    ROW(OpenGl32, glTexEnviv)                                                                                                              \
    ROW(OpenGl32, glTexGend)                                                                                                               \
    ROW(OpenGl32, glTexGendv)                                                                                                              \
    ROW(OpenGl32, glTexGenf)                                                                                                               \
    ROW(OpenGl32, glTexGenfv)                                                                                                              \
    ROW(OpenGl32, glTexGeni)                                                                                                               \
    ROW(OpenGl32, glTexGeniv)                                                                                                              \
    ROW(OpenGl32, glTexImage1D)                                                                                                            \
    ROW(OpenGl32, glTexImage2D)                                                                                                            \
    ROW(OpenGl32, glTexParameterf)                                                                                                         \
    ROW(OpenGl32, glTexParameterfv)                                                                                                        \
    ROW(OpenGl32, glTexParameteri)                                                                                                         \
    ROW(OpenGl32, glTexParameteriv)                                                                                                        \
    ROW(OpenGl32, glTexSubImage1D)                                                                                                         \
    ROW(OpenGl32, glTexSubImage2D)                                                                                                         \
    ROW(OpenGl32, glTranslated)                                                                                                            \
    ROW(OpenGl32, glTranslatef)                                                                                                            \
    ROW(OpenGl32, glVertex2d)                                                                                                              \
    ROW(OpenGl32, glVertex2dv)                                                                                                             \
    ROW(OpenGl32, glVertex2f)                                                                                                              \
    ROW(OpenGl32, glVertex2fv)                                                                                                             \
    ROW(OpenGl32, glVertex2i)                                                                                                              \
    ROW(OpenGl32, glVertex2iv)                                                                                                             \
    ROW(OpenGl32, glVertex2s)                                                                                                              \
    ROW(OpenGl32, glVertex2sv)                                                                                                             \
    ROW(OpenGl32, glVertex3d)                                                                                                              \
    ROW(OpenGl32, glVertex3dv)                                                                                                             \
    ROW(OpenGl32, glVertex3f)                                                                                                              \
    ROW(OpenGl32, glVertex3fv)                                                                                                             \
    ROW(OpenGl32, glVertex3i)                                                                                                              \
    ROW(OpenGl32, glVertex3iv)                                                                                                             \
    ROW(OpenGl32, glVertex3s)                                                                                                              \
    ROW(OpenGl32, glVertex3sv)                                                                                                             \
    ROW(OpenGl32, glVertex4d)                                                                                                              \
    ROW(OpenGl32, glVertex4dv)                                                                                                             \
    ROW(OpenGl32, glVertex4f)                                                                                                              \
    ROW(OpenGl32, glVertex4fv)                                                                                                             \
    ROW(OpenGl32, glVertex4i)                                                                                                              \
    ROW(OpenGl32, glVertex4iv)                                                                                                             \
    ROW(OpenGl32, glVertex4s)                                                                                                              \
    ROW(OpenGl32, glVertex4sv)                                                                                                             \
    ROW(OpenGl32, glVertexPointer)                                                                                                         \
    ROW(OpenGl32, glViewport)                                                                                                              \
    ROW(OpenGl32, wglCreateContext)                                                                                                        \
    ROW(OpenGl32, wglDeleteContext)                                                                                                        \
    ROW(OpenGl32, wglGetCurrentContext)                                                                                                    \
    ROW(OpenGl32, wglGetCurrentDC)                                                                                                         \
    ROW(OpenGl32, wglGetProcAddress)                                                                                                       \
    ROW(OpenGl32, wglMakeCurrent)                                                                                                          \
    ROW(Glu32, gluBeginCurve)                                                                                                              \
    ROW(Glu32, gluBeginPolygon)                                                                                                            \
    ROW(Glu32, gluBeginSurface)                                                                                                            \
    ROW(Glu32, gluBeginTrim)                                                                                                               \
    ROW(Glu32, gluBuild1DMipmaps)                                                                                                          \
    ROW(Glu32, gluBuild2DMipmaps)                                                                                                          \
    ROW(Glu32, gluCylinder)                                                                                                                \
    ROW(Glu32, gluDeleteNurbsRenderer)                                                                                                     \
    ROW(Glu32, gluDeleteQuadric)                                                                                                           \
    ROW(Glu32, gluDeleteTess)                                                                                                              \
    ROW(Glu32, gluDisk)                                                                                                                    \
    ROW(Glu32, gluEndCurve)                                                                                                                \
    ROW(Glu32, gluEndPolygon)                                                                                                              \
    ROW(Glu32, gluEndSurface)                                                                                                              \
    ROW(Glu32, gluEndTrim)                                                                                                                 \
    ROW(Glu32, gluErrorString)                                                                                                             \
    ROW(Glu32, gluErrorUnicodeStringEXT)                                                                                                   \
    ROW(Glu32, gluGetNurbsProperty)                                                                                                        \
    ROW(Glu32, gluGetString)                                                                                                               \
    ROW(Glu32, gluGetTessProperty)                                                                                                         \
    ROW(Glu32, gluLoadSamplingMatrices)                                                                                                    \
    ROW(Glu32, gluLookAt)                                                                                                                  \
    ROW(Glu32, gluNewNurbsRenderer)                                                                                                        \
    ROW(Glu32, gluNewQuadric)                                                                                                              \
    ROW(Glu32, gluNewTess)                                                                                                                 \
    ROW(Glu32, gluNextContour)                                                                                                             \
    ROW(Glu32, gluNurbsCallback)                                                                                                           \
    ROW(Glu32, gluNurbsCurve)                                                                                                              \
    ROW(Glu32, gluNurbsProperty)                                                                                                           \
    ROW(Glu32, gluNurbsSurface)                                                                                                            \
    ROW(Glu32, gluOrtho2D)                                                                                                                 \
    ROW(Glu32, gluPartialDisk)                                                                                                             \
    ROW(Glu32, gluPerspective)                                                                                                             \
    ROW(Glu32, gluPickMatrix)                                                                                                              \
    ROW(Glu32, gluProject)                                                                                                                 \
    ROW(Glu32, gluPwlCurve)                                                                                                                \
    ROW(Glu32, gluQuadricCallback)                                                                                                         \
    ROW(Glu32, gluQuadricDrawStyle)                                                                                                        \
    ROW(Glu32, gluQuadricNormals)                                                                                                          \
    ROW(Glu32, gluQuadricOrientation)                                                                                                      \
    ROW(Glu32, gluQuadricTexture)                                                                                                          \
    ROW(Glu32, gluScaleImage)                                                                                                              \
    ROW(Glu32, gluSphere)                                                                                                                  \
    ROW(Glu32, gluTessBeginContour)                                                                                                        \
    ROW(Glu32, gluTessBeginPolygon)                                                                                                        \
    ROW(Glu32, gluTessCallback)                                                                                                            \
    ROW(Glu32, gluTessEndContour)                                                                                                          \
    ROW(Glu32, gluTessEndPolygon)                                                                                                          \
    ROW(Glu32, gluTessNormal)                                                                                                              \
    ROW(Glu32, gluTessProperty)                                                                                                            \
    ROW(Glu32, gluTessVertex)                                                                                                              \
    ROW(Glu32, gluUnProject)

extern "C" {
// For the row of glBegin this expands to decltype(&(glBegin)) __imp_glBegin = nullptr; that is, a
// variable with the exact type of a pointer to that function, calling convention included, taken
// from the header's own declaration. The operand of decltype is not evaluated, so naming the
// function here makes no reference to it for the linker. The header must declare each function in
// the list, or its row does not compile. The dll argument is not used in this expansion.
#define ORBITKA_IMPORT_POINTER(dll, name) decltype(&(name)) __imp_##name = nullptr; // NOLINT(bugprone-reserved-identifier)
// These are ordinary writable variables with external linkage, and extern "C" marks the block as
// C's, as the functions themselves are, so that the linker finds the plain names. They are null
// from the start of the program, before any constructor runs, and stay so until
// loadGlEntryPoints() stores an address. A GL call made earlier than that goes to address 0 and
// crashes, so the load has to come before the first call of any function in the list, the wgl
// functions among them.
ORBITKA_GL_ENTRY_POINTS(ORBITKA_IMPORT_POINTER)
}

// x86-64: the thunk an import library has, jmp *__imp_NAME(%rip).
#define ORBITKA_JUMP(dll, name) asm(".text\n.globl " #name "\n.p2align 4\n" #name ":\n\tjmp *__imp_" #name "(%rip)\n");
// For gluLookAt this emits a global label gluLookAt, aligned to 16 bytes (2 to the power 4), with
// the single instruction jmp *__imp_gluLookAt(%rip). It is a jump and not a call, so the return
// address and the stack stay as the caller made them, and the DLL's function returns straight to
// the caller. The pointer is read anew at each call, so the thunk needs no change when the loader
// fills it. The instruction and the assembler syntax are those of x86-64; another processor needs
// another ORBITKA_JUMP.
ORBITKA_GL_ENTRY_POINTS(ORBITKA_JUMP)

namespace {

// The enumerators serve as indexes: OpenGl32 is 0 and Glu32 is 1, both into dlls and into the
// modules array of loadGlEntryPoints(). They are also the words in the first column of the list,
// so a row can only name a DLL that stands here. The enum is unscoped, which lets the rows write
// the bare name and lets the value index an array without a cast. It can come after the first two
// expansions of the list because those drop the dll argument.
enum Dll { OpenGl32, Glu32 };

// One DLL's name in two forms, since the loading takes wide characters and the error text is built
// as a narrow std::string. Holding both spares a conversion on the way to an error message. The
// two must name the same DLL, which nothing checks: were they to differ, the message would blame a
// file other than the one that failed to load.
struct DllName {
    // This goes to systemDll() as it stands, a bare file name without a folder.
    const wchar_t* file;
    // Used in the error text alone; it has no part in finding the DLL.
    const char* shown;
};

// The order must be that of Dll, because a row's enumerator picks the module loaded from the entry
// at the same index: Glu32 is 1, so glu32.dll stands second. Swapped, the names would both still
// load, but glAccum would be looked up in glu32.dll and the load would end there with an error. A
// third DLL needs an enumerator and an entry here at the same place; the modules array and the
// loading loop follow std::size(dlls) by themselves.
constexpr DllName dlls[] = {{L"opengl32.dll", "opengl32.dll"}, {L"glu32.dll", "glu32.dll"}};

// One function of the list as data, so that a single loop can look up all of them. The functions
// have many different types, so the pointers to fill cannot stand in one table as they are; each
// entry carries a small function that knows its own pointer's type and does the storing. Without
// it the loop would have to write through pointers cast to one common type.
struct EntryPoint {
    // The index of the module to search. A function listed under the wrong DLL still compiles and
    // links, because the first two expansions ignore this column; the mistake shows only when the
    // program runs and GetProcAddress() does not find the name.
    Dll dll;
    // A narrow string, as GetProcAddress() takes export names in that form only. The match is
    // exact, capitals included. The macro makes this from the same word that names the pointer and
    // the thunk, so the three cannot drift apart through a typing error in one of them.
    const char* name;
    // Takes the address as the untyped FARPROC that GetProcAddress() gives and writes it to this
    // function's own __imp_ variable, cast to the right type. It does not test for null, so the
    // caller has to do that first.
    void (*store)(FARPROC found);
};

// The row of gluSphere becomes {Glu32, "gluSphere", a lambda that assigns __imp_gluSphere}. The
// lambda captures nothing, as the pointer is a global variable, and only a lambda without captures
// converts to the plain function pointer that store is. The cast goes by way of void* because
// GCC's -Wcast-function-type warns of a direct cast between unlike function types; the address
// itself is not changed. The comma at the end separates the rows, and the one after the last row
// is allowed in an initialiser.
#define ORBITKA_ENTRY_POINT(dll, name)                                                                                                     \
    {dll, #name, [](FARPROC found) { __imp_##name = reinterpret_cast<decltype(&(name))>(reinterpret_cast<void*>(found)); }},
// The third use of the list, in the same order as the other two: the OpenGL and WGL rows, then
// those of GLU. Being constexpr, the table is complete before the program runs and depends on no
// constructor's order. Turning a lambda into a function pointer within a constant expression needs
// C++17, as std::size does. To add a function, one row in the list is enough, since the pointer,
// the thunk and this entry all come from it; a row given twice does not compile, because its
// pointer would be defined twice.
constexpr EntryPoint entryPoints[] = {ORBITKA_GL_ENTRY_POINTS(ORBITKA_ENTRY_POINT)};
// NOLINTEND(cppcoreguidelines-macro-usage)

} // namespace

// Fills the import pointers in two passes, first both DLLs and then each function, and stops at
// the first failure. The result is empty when all went well, and otherwise names the step that
// failed, so the caller has to look at it before any GL call. No GL context is needed: the
// addresses are the DLLs' exports, unlike those of wglGetProcAddress(), which depend on the
// current context. That is what makes the order possible, since wglCreateContext() is itself
// reached through a pointer filled here.
std::string loadGlEntryPoints()
{
    // Indexed by Dll, in step with dlls. The handles are needed for the lookups alone and are gone
    // when the function returns, but the DLLs are not freed here, on success or on failure. They
    // must not be: the pointers lead straight into their code, and once a DLL was unloaded each
    // call through them would go to memory that is no longer there.
    HMODULE modules[std::size(dlls)] = {};
    // Both DLLs are loaded before the first address is stored. If glu32.dll fails on the first
    // call of this function, the OpenGL pointers are therefore still null as well, and the program
    // is not left with GL but no GLU. It also means the loop below can take any entry without
    // asking whether its module is there.
    for (std::size_t i = 0; i < std::size(dlls); ++i) {
        // The same i for the name and the handle keeps the two arrays in step, which the lookup by
        // entry.dll relies on.
        modules[i] = systemDll(dlls[i].file);
        // The test must come before the lookups: GetProcAddress() given a null module searches the
        // program's own executable file instead, so a DLL that did not load would be reported as a
        // function that was not found.
        if (modules[i] == nullptr) {
            // For the second DLL this gives "loading glu32.dll from System32". The first piece is
            // made a std::string because + does not join two plain character pointers. The text
            // says what was being done and not why it failed; no Windows error code is put into
            // it. A DLL loaded in an earlier turn of the loop stays loaded.
            return std::string("loading ") + dlls[i].shown + " from System32";
        }
    }
    // The entries come in the order of the list, so when several functions are not to be found,
    // the one reported is the first of them in that order. The rest are not tried.
    for (const EntryPoint& entry : entryPoints) {
        // For gluLookAt, entry.dll is Glu32, which is 1, so the search goes to modules[1], the
        // handle of glu32.dll. FARPROC is only a general function pointer and says nothing of the
        // function's arguments; calling through it as it is would be wrong, and the type comes
        // back in store().
        const FARPROC found = GetProcAddress(modules[entry.dll], entry.name);
        // The load is all or nothing: one name that is not found fails it, even if the program
        // never calls that function. This limits what may go into the list. opengl32.dll exports
        // OpenGL up to 1.1 only, so a row for a later function such as glActiveTexture would make
        // this fail at each start; such functions have to be asked of wglGetProcAddress() once a
        // context is current.
        if (found == nullptr) {
            // For gluSphere the text is "GetProcAddress(gluSphere)". The functions before it in
            // the list already have their addresses and those from it on do not, so after this
            // result some GL calls would work and others would crash. The caller has to treat the
            // whole of GL as not loaded.
            return std::string("GetProcAddress(") + entry.name + ")";
        }
        // From here on the function can be called in both ways: code that reads __imp_glBegin gets
        // the address at once, and code that calls glBegin by name reaches it through the thunk,
        // which reads the same variable. The write is a plain one without a lock, so the load has
        // to be finished before another thread calls GL. Calling loadGlEntryPoints() again does no
        // more than look up and store each address once more.
        entry.store(found);
    }
    // An empty string, the one result that means success: both failure texts above have fixed
    // words in them and so cannot be empty. Reaching this line means that each pointer in the list
    // has been given an address that is not null.
    return {};
}
